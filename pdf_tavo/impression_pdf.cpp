/*
 * Prints one HTML document to a PDF with Qt WebEngine, in a process of its own.
 * `executer_tavorel_pdf` reads the request and the HTML, prepares the environment, then runs an
 * event loop around a single `Impression_Pdf`. From there the work is asynchronous: `lancer` loads
 * the page, `charge` starts the printing, `imprime` writes the file, and `finir` emits the code
 * that ends the loop and becomes the exit status. A refused access seen at either stage ends the
 * job without writing a PDF.
 */
#include "pdf_tavo/impression_pdf.h"

#include "config_tavo/ecriture_sure.h"
#include "pdf_tavo/page_pdf.h"
#include "pdf_tavo/serveur_pdf.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <cstdio>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

// A page that goes nowhere but to the document it was given.
class Page_Confinee : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Accepts one navigation in the page's whole life, that of the main frame to `url_page`.
    // Frames inside the document are refused, and so is a later move such as a refresh, even to
    // the same address.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool principal) override
    {
        if (!principal)
            return false;
        if (m_chargee)
            return false;
        m_chargee = url == Acces_Fichiers::url_page();
        return m_chargee;
    }
    // Empty on purpose: console messages are dropped instead of reaching the base class.
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override
    { }

private:
    bool m_chargee = false;
};

Impression_Pdf::Impression_Pdf(const Demande_Pdf &demande, const QString &html, QObject *parent)
    : QObject(parent)
    , m_demande(demande)
{
    // Without a storage name the profile is off the record: no cache, cookie or history on disk.
    m_profil = new QWebEngineProfile(this);
    m_profil->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profil->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profil->setSpellCheckEnabled(false);
    // The HTML is prepared with the zoom and encoded once, here; the server then holds both the
    // page and the rules for its files.
    m_serveur = new Serveur_Pdf(
        Page_Pdf::preparer(html, demande.zoom).toUtf8(), Acces_Fichiers(demande.autorises), this);
    // The handler and the interceptor are in place before `lancer` loads anything, so the first
    // request already goes through them.
    m_profil->installUrlSchemeHandler(Acces_Fichiers::schema().toLatin1(), m_serveur);
    m_garde = new Garde_Reseau(this);
    m_profil->setUrlRequestInterceptor(m_garde);

    m_page = new Page_Confinee(m_profil, this);
    QWebEngineSettings *reglages = m_page->settings();
    reglages->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    reglages->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    reglages->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    reglages->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    reglages->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    reglages->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    reglages->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    reglages->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
    reglages->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    reglages->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    reglages->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // Without this, printing leaves out the background colours and pictures of the sheets.
    reglages->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    connect(m_page, &QWebEnginePage::loadFinished, this, &Impression_Pdf::charge);
}

// `QObject` deletes its children in the order they were added, which would take the profile first.
// Deleting the page here also removes it from the children, so it is not deleted twice.
Impression_Pdf::~Impression_Pdf()
{
    // The page goes before its profile.
    delete m_page;
}

// Kept apart from the constructor so that the caller can connect to `termine` first.
void Impression_Pdf::lancer()
{
    m_page->load(Acces_Fichiers::url_page());
}

QStringList Impression_Pdf::absents() const
{
    return m_serveur->absents();
}

QStringList Impression_Pdf::refus() const
{
    // The server's refusals come first, then those of the network guard that are not already
    // listed; `charge` and `imprime` quote the first of them.
    QStringList tous = m_serveur->refus();
    for (const QString &adresse : m_garde->refus()) {
        if (!tous.contains(adresse))
            tous << adresse;
    }
    return tous;
}

void Impression_Pdf::charge(bool reussi)
{
    // Once `finir` has run, a late signal or print result must not emit `termine` again.
    if (m_fini)
        return;
    // Tested before `reussi`: a refused picture need not make the load fail, and when it does, the
    // refusal is the more useful reason.
    if (!refus().isEmpty()) {
        finir(Refus, QStringLiteral("accès refusé à %1").arg(refus().first()));
        return;
    }
    if (!reussi) {
        finir(Echec, QStringLiteral("le document n'a pas pu être chargé"));
        return;
    }
    // Returns at once; the engine calls `imprime` later with the PDF bytes, or with an empty array
    // if printing failed.
    m_page->printToPdf([this](const QByteArray &pdf) { imprime(pdf); }, m_demande.mise_en_page());
}

void Impression_Pdf::imprime(const QByteArray &pdf)
{
    if (m_fini)
        return;
    // Asked again because a request may have been refused between the end of the load and the end
    // of the printing.
    if (!refus().isEmpty()) {
        finir(Refus, QStringLiteral("accès refusé à %1").arg(refus().first()));
        return;
    }
    if (pdf.isEmpty()) {
        finir(Echec, QStringLiteral("l'impression en PDF a échoué"));
        return;
    }
    // Whole or not at all, the reason in French.
    const Ecriture_Sure::Resultat ecrit
        = Ecriture_Sure::ecrire(m_demande.chemin_pdf, pdf, Ecriture_Sure::Cible::choisie);
    if (!ecrit) {
        finir(Echec,
            QStringLiteral("le PDF n'a pas pu être écrit à l'emplacement %1 : %2")
                .arg(m_demande.chemin_pdf, ecrit.raison()));
        return;
    }
    finir(Reussi);
}

void Impression_Pdf::finir(int code, const QString &erreur)
{
    // State and reason are set before the signal, so whoever receives it can already read them.
    m_fini = true;
    m_erreur = erreur;
    emit termine(code);
}

namespace {

// Messages go to standard error; standard output carries only the answer to `--version`.
void dire(const QString &texte)
{
    std::fprintf(stderr, "tavorel-pdf : %s\n", texte.toUtf8().constData());
    std::fflush(stderr);
}

// What the engine needs to run wherever the program runs: no window ever (on Linux the offscreen
// platform, so that neither a display nor its absence matters; Windows and macOS keep their own,
// which the engine needs for its graphics context), and its sandbox off only for root, which
// Chromium refuses to sandbox.
void preparer_environnement()
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Flags already in the environment are kept and ours is added after them. Its leading space
    // separates the two, and `trimmed` removes it when there were none.
    QByteArray drapeaux = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Printing needs no graphics card; this keeps the engine off one that is absent or broken.
    drapeaux += " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", drapeaux.trimmed());
#if !defined(Q_OS_WIN)
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

} // namespace

int executer_tavorel_pdf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    QString erreur;
    const std::optional<Demande_Pdf> demande = Demande_Pdf::analyser(arguments, &erreur);
    if (!demande) {
        // No request and no reason means `--version`, which counts as a success.
        if (erreur.isEmpty()) {
            std::printf("tavorel-pdf %s\n", TAVOREL_VERSION);
            return Impression_Pdf::Reussi;
        }
        dire(erreur);
        return Impression_Pdf::Arguments;
    }

    QFile entree;
    if (!entree.open(stdin, QIODevice::ReadOnly)) {
        dire(QStringLiteral("l'entrée standard est illisible"));
        return Impression_Pdf::Echec;
    }
    // Reads until the end of the input, so the sender must close its side before the work can go
    // on.
    const QString html = QString::fromUtf8(entree.readAll());
    if (html.trimmed().isEmpty()) {
        dire(QStringLiteral("aucun document HTML reçu sur l'entrée standard"));
        return Impression_Pdf::Echec;
    }

    // This step and the next two must precede `QApplication`: Qt reads the platform when the
    // application is built, and wants custom schemes and the sharing of contexts declared before
    // that.
    preparer_environnement();
    Serveur_Pdf::declarer_schema();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine reads the application's arguments as its own: it is given none of ours.
    int argc_qt = 1;
    // `QApplication` keeps a reference to the count, so `argc_qt` has to live as long as it does.
    // A count of 1 shows it the program name alone.
    QApplication application(argc_qt, argv);

    // Declared after the application and therefore destroyed before it, as the engine's objects
    // require.
    Impression_Pdf impression(*demande, html);
    // Stays a failure unless `termine` brings another code, even if the loop ends for a different
    // reason.
    int code = Impression_Pdf::Echec;
    QObject::connect(&impression, &Impression_Pdf::termine, &application, [&](int fin) {
        code = fin;
        application.quit();
    });
    // Starts the load from inside the event loop; a `quit` called before `exec` would have no
    // effect and the loop would not end.
    QTimer::singleShot(0, &impression, &Impression_Pdf::lancer);
    application.exec();
    // Missing pictures are only reported: they leave the exit code as it is, and a PDF may still
    // have been written.
    for (const QString &absent : impression.absents())
        dire(QStringLiteral("image introuvable : %1").arg(absent));
    if (code != Impression_Pdf::Reussi)
        dire(impression.erreur());
    return code;
}
