/*
 * Answers the engine's requests for the page and the files it names, and blocks the rest. The
 * interceptor lets through only data: addresses and the helper's scheme, whose requests
 * requestStarted ends with the page, a file, a blank picture or a failure. Both classes note what
 * they refused, for the caller to read afterwards; only the interceptor's list is under a mutex.
 */
#include "pdf_tavo/serveur_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// Answers with bytes held in memory, freed with the request.
void repondre(QWebEngineUrlRequestJob *requete, const QByteArray &type, const QByteArray &octets)
{
    // The reply is read after this function has returned, so the buffer must outlive it: the
    // request, as its parent, deletes it.
    auto *tampon = new QBuffer(requete);
    tampon->setData(octets);
    tampon->open(QIODevice::ReadOnly);
    requete->reply(type, tampon);
}

} // namespace

Serveur_Pdf::Serveur_Pdf(const QByteArray &page, const Acces_Fichiers &acces, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_page(page)
    , m_acces(acces)
{ }

void Serveur_Pdf::declarer_schema()
{
    QWebEngineUrlScheme schema(Acces_Fichiers::schema().toLatin1());
    schema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A secure context of its own: it grants no access to file: URLs or to other schemes.
    schema.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(schema);
}

void Serveur_Pdf::requestStarted(QWebEngineUrlRequestJob *requete)
{
    const QUrl url = requete->requestUrl();
    if (requete->requestMethod() != QByteArrayLiteral("GET")) {
        m_refus << url.toString();
        requete->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Compared before any path is worked out, so the page comes from memory and is not judged as a
    // file.
    if (url.adjusted(QUrl::StripTrailingSlash) == Acces_Fichiers::url_page()) {
        repondre(requete, QByteArrayLiteral("text/html"), m_page);
        return;
    }
    const QString chemin = Acces_Fichiers::chemin_local(url);
    const Acces_Fichiers::Reponse reponse
        = chemin.isEmpty() ? Acces_Fichiers::Reponse() : m_acces.juger(chemin);
    switch (reponse.verdict) {
    case Acces_Fichiers::Verdict::Servi: {
        // Opens the path given by the verdict, not the one asked for. A file that cannot be opened
        // counts as refused, not as absent.
        auto *fichier = new QFile(reponse.chemin, requete);
        if (fichier->open(QIODevice::ReadOnly)) {
            requete->reply(reponse.type, fichier);
            return;
        }
        m_refus << chemin;
        requete->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    case Acces_Fichiers::Verdict::Absent: {
        if (!m_absents.contains(chemin))
            m_absents << chemin;
        // A transparent pixel, stretched to the picture's box: the place is left blank.
        static const QByteArray transparent = [] {
            // Encoded for the first absent picture, then reused for the later ones.
            QImage pixel(1, 1, QImage::Format_ARGB32);
            pixel.fill(Qt::transparent);
            QByteArray octets;
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            pixel.save(&tampon, "PNG");
            return octets;
        }();
        repondre(requete, QByteArrayLiteral("image/png"), transparent);
        return;
    }
    case Acces_Fichiers::Verdict::Refuse:
        break;
    }
    const QString nom = chemin.isEmpty() ? url.toString() : chemin;
    if (!m_refus.contains(nom))
        m_refus << nom;
    requete->fail(QWebEngineUrlRequestJob::RequestDenied);
}

void Garde_Reseau::interceptRequest(QWebEngineUrlRequestInfo &requete)
{
    // A data: address carries its content within itself, so it needs no network.
    const QString schema = requete.requestUrl().scheme();
    if (schema == Acces_Fichiers::schema() || schema == QStringLiteral("data"))
        return;
    requete.block(true);
    const QMutexLocker garde(&m_verrou);
    const QString adresse = requete.requestUrl().toString();
    if (!m_refus.contains(adresse))
        m_refus << adresse;
}

QStringList Garde_Reseau::refus() const
{
    // The copy is made before the lock is released, so the caller's list cannot change under it.
    const QMutexLocker garde(&m_verrou);
    return m_refus;
}
