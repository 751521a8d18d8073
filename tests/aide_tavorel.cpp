// Tavorel started as a user starts it, with its dialogs answered by a script, for the tests
// that start the program twice, kill it and start it again.
//
// Environment:
//   TAVOREL_TEST_REPONSES   answers in order, separated by "|": Yes, No, Ok, Save, Discard,
//                           Cancel, or a path for a file dialog
//   TAVOREL_TEST_SAISIE     a title typed on page 1 once the window is up
//   TAVOREL_TEST_INTERVALLE how often the recovery copy is looked at, in milliseconds
//   TAVOREL_TEST_QUITTER    when set, "Quitter" is chosen once the window is up
//   TAVOREL_TEST_CAPTURES   a folder: once the window is up, the screen is photographed on each
//                           of the editor's ten pages ("page_01.png"...) and each other tab
//                           ("onglet_2.png"...), then "Quitter" is chosen
// Standard output: "DIALOGUE|genre|title|text" for each dialog (line breaks as "\n"), then
// "PRET|title on page 1|modifie or enregistre" once the window is up.

#include "affichage_tavo/dialogues.h"
#include "moteur_tavo/editeur/copie_de_secours.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "tavo_gui/demarrage.h"
#include "tavo_gui/tavo_gui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

void ecrire(const QString &ligne)
{
    std::fputs((ligne + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString nom_genre(Dialogues::Scenario::Genre genre)
{
    using G = Dialogues::Scenario::Genre;
    switch (genre) {
    case G::Repertoire:
        return QStringLiteral("Repertoire");
    case G::Ouvrir:
        return QStringLiteral("Ouvrir");
    case G::Enregistrer:
        return QStringLiteral("Enregistrer");
    case G::Avertissement:
        return QStringLiteral("Avertissement");
    case G::Critique:
        return QStringLiteral("Critique");
    case G::Information:
        return QStringLiteral("Information");
    case G::Question:
        return QStringLiteral("Question");
    case G::Modifications:
        return QStringLiteral("Modifications");
    }
    return QString();
}

TAVO_GUI *fenetre()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<TAVO_GUI *>(w))
            return f;
    }
    return nullptr;
}

// The whole screen, once what was just changed has been drawn, into `chemin`.
void photographier(const QString &chemin)
{
    QEventLoop attente;
    QTimer::singleShot(400, &attente, &QEventLoop::quit);
    attente.exec();
    QGuiApplication::primaryScreen()->grabWindow(0).save(chemin);
}

void photographier_les_pages(TAVO_GUI *f, const QString &dossier)
{
    QDir().mkpath(dossier);
    f->onglets()->setCurrentIndex(0);
    QComboBox *pages = f->sequence_prof()->findChild<QComboBox *>(QStringLiteral("liste_menu"));
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        photographier(dossier + QStringLiteral("/page_%1.png").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    for (int i = 1; i < f->onglets()->count(); ++i) {
        f->onglets()->setCurrentIndex(i);
        photographier(dossier + QStringLiteral("/onglet_%1.png").arg(i + 1));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    Dialogues::Scenario scenario;
    const QString reponses = qEnvironmentVariable("TAVOREL_TEST_REPONSES");
    const QHash<QString, QMessageBox::StandardButton> boutons = { { QStringLiteral("Yes"), QMessageBox::Yes },
        { QStringLiteral("No"), QMessageBox::No }, { QStringLiteral("Ok"), QMessageBox::Ok },
        { QStringLiteral("Save"), QMessageBox::Save }, { QStringLiteral("Discard"), QMessageBox::Discard },
        { QStringLiteral("Cancel"), QMessageBox::Cancel } };
    for (const QString &reponse : reponses.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (boutons.contains(reponse))
            scenario.repondre(boutons.value(reponse));
        else
            scenario.repondre(reponse);
    }
    scenario.a_chaque_appel = [](const Dialogues::Scenario::Appel &appel) {
        QString texte = appel.texte;
        texte.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        ecrire(QStringLiteral("DIALOGUE|%1|%2|%3").arg(nom_genre(appel.genre), appel.titre, texte));
    };

    bool ok = false;
    const int intervalle = qEnvironmentVariableIntValue("TAVOREL_TEST_INTERVALLE", &ok);
    if (ok && intervalle > 0)
        Copie_De_Secours::intervalle_ms = intervalle;

    // Runs once the start-up is over, that is after the start-up questions.
    const auto une_fois_pret = [] {
        TAVO_GUI *f = fenetre();
        if (!f)
            return;
        TAVO_Sequence_Prof *editeur = f->sequence_prof();
        const QString saisie = qEnvironmentVariable("TAVOREL_TEST_SAISIE");
        if (!saisie.isEmpty())
            editeur->findChild<QLineEdit *>(QStringLiteral("ligne_progression"))->setText(saisie);
        ecrire(QStringLiteral("PRET|%1|%2")
                   .arg(editeur->findChild<QLineEdit *>(QStringLiteral("ligne_progression"))->text(),
                       editeur->modifie() ? QStringLiteral("modifie") : QStringLiteral("enregistre")));
        const QString captures = qEnvironmentVariable("TAVOREL_TEST_CAPTURES");
        if (!captures.isEmpty())
            photographier_les_pages(f, captures);
        if (qEnvironmentVariableIsSet("TAVOREL_TEST_QUITTER") || !captures.isEmpty())
            f->findChild<QAction *>(QStringLiteral("action_quitter"))->trigger();
    };
    return Demarrage::executer(application, QString(), {}, une_fois_pret);
}
