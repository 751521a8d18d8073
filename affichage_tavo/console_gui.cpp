#include "affichage_tavo/console_gui.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/champ_texte.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"
#include "config_tavo/tavo_print.h"
#include "config_tavo/tempo_lecture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QScrollBar>
#include <QTextEdit>

#include <cstdio>

Console_Terminal::Console_Terminal(QWidget *parent)
    : QWidget(parent)
{
    m_vue = new QTextEdit;
    // The log holds whole records, texts of the sequences included.
    Champ_Texte::proteger_mise_en_page(m_vue);
    m_vue->setObjectName(QStringLiteral("console_vue"));
    m_vue->setReadOnly(true);
    Accessibilite::nommer(m_vue, QStringLiteral("Journal des messages"));
    QPalette palette = m_vue->palette();
    palette.setColor(QPalette::Active, QPalette::Text, QColor(255, 255, 255));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(100, 100, 100));
    m_vue->setPalette(palette);
    fonte(m_vue);
    // As tall as the window gives, a few lines at least.
    m_vue->setMinimumHeight(120);

    auto *bouton
        = new PushButtonIconeGauche(QStringLiteral("Affichage de la console réactualisée (historique)"),
            Outils_Gui::icone(QStringLiteral("icone_visualisation_tavo_256x256.png")), QSize(16, 16));
    bouton->setObjectName(QStringLiteral("bout_afficher_console"));
    Outils_Gui::action_principale(bouton);
    connect(bouton, &QPushButton::clicked, this, &Console_Terminal::afficher_console);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ m_vue }), 0, 0);
    grille->addWidget(Outils_Gui::groupe_en_ligne({ bouton }), 1, 0);
}

void Console_Terminal::fonte(QWidget *widget)
{
    Outils_Gui::fonte(widget, 9);
}

void Console_Terminal::afficher_console()
{
    const Tempo_lecture lecture(
        Chemin_Rep_Tempo().chemin_tempo(), repertoire_de_travail(), Journal::nom, Journal::nom);
    bool ok = false;
    const QStringList lignes = lecture.trouve() ? lecture.affichage(&ok) : QStringList();
    QString texte = lignes.join(QString());
    if (!lecture.trouve() || !ok)
        texte = QStringLiteral("Le journal des messages (%1) est introuvable dans le "
                               "répertoire %2.")
                    .arg(Journal::nom, Chemin_Rep_Tempo().chemin_tempo());
    // The log is shown as it is: a teacher's text holding "<" must not turn it into markup.
    m_vue->setPlainText(texte);
    // The newest lines, at the end, are the ones wanted: the view opens there (the text laid
    // out down to the end first).
    m_vue->moveCursor(QTextCursor::End);
    m_vue->ensureCursorVisible();
    m_vue->verticalScrollBar()->setValue(m_vue->verticalScrollBar()->maximum());
    std::fputs(texte.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
