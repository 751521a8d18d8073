#pragma once

#include "pdf_tavo/demande_pdf.h"

#include <QObject>
#include <QStringList>

class QWebEngineProfile;
class Page_Confinee;
class Serveur_Pdf;
class Garde_Reseau;

// One document printed to PDF by the engine: the page loaded through the helper's scheme in a
// profile that keeps nothing on disk, no script, no network, no file: access; once loaded, printed
// with the request's page layout and written atomically (the PDF is replaced only when complete).
class Impression_Pdf : public QObject
{
    Q_OBJECT
public:
    // Exit statuses of the helper.
    enum Code { Reussi = 0, Echec = 1, Arguments = 2, Refus = 3 };

    Impression_Pdf(const Demande_Pdf &demande, const QString &html, QObject *parent = nullptr);
    ~Impression_Pdf() override;

    void lancer();

    // Once `termine`: the reason of a failure (French), the allowed pictures that did not exist.
    QString erreur() const { return m_erreur; }
    QStringList absents() const;

signals:
    void termine(int code);

private:
    void charge(bool reussi);
    void imprime(const QByteArray &pdf);
    void finir(int code, const QString &erreur = QString());
    // What the page was refused, the page's own requests and the network's.
    QStringList refus() const;

    Demande_Pdf m_demande;
    QWebEngineProfile *m_profil = nullptr;
    Serveur_Pdf *m_serveur = nullptr;
    Garde_Reseau *m_garde = nullptr;
    Page_Confinee *m_page = nullptr;
    QString m_erreur;
    bool m_fini = false;
};

// The helper's whole run: environment, arguments, HTML read from standard input, the printing;
// messages on standard error, each line beginning "tavorel-pdf : ". Returns the exit status.
int executer_tavorel_pdf(int argc, char *argv[]);
