// SPDX-License-Identifier: GPL-3.0-or-later
// Texts at their limits, and beyond them.
//
// 1. How long the sequence file reader takes to refuse a text in 20 MB of empty pieces (one
//    string of 20 million pieces), and 20 MB of them spread over 20,000 strings.
// 2. The longest texts the fields take: a 10,000-character title without a blank in page 1's
//    title field, and a 200,000-character text in a multi-line field (words in one paragraph,
//    one run without a blank, words in paragraphs of 1,000): the time to show it (set, laid
//    out, painted) and the time of a keystroke (a character typed then erased, each laid out
//    and painted), at the end and in the middle.
// 3. The editor opening a file whose title and eight texts of pages 1, 2 and 8 are at their
//    limits (pages and page 10's summary), the texts in words then without a blank, then a
//    keystroke in its title and in its request.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bin/banc_textes [runs] (or under xvfb-run).

#include "aide_tests.h"
#include "mesures.h"

#include "affichage_tavo/champ_ligne.h"
#include "affichage_tavo/champ_texte.h"
#include "config_tavo/champs_sequence.h"
#include "config_tavo/config_seq_prof.h"
#include "config_tavo/enregistrement_sequence.h"
#include "moteur_tavo/editeur/exec_seq_prof_gui.h"
#include "moteur_tavo/editeur/page_editeur.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

double ms_depuis(const QElapsedTimer &chrono)
{
    return double(chrono.nsecsElapsed()) / 1e6;
}

// The time of `action` run once, in milliseconds.
double duree(const std::function<void()> &action)
{
    QElapsedTimer chrono;
    chrono.start();
    action();
    return ms_depuis(chrono);
}

// ---- 1. The reader ----

// A record whose first slot is a text in `morceaux` empty pieces, in `chaines` strings of a
// list (one string: the slot itself).
QByteArray morceaux_vides(qint64 morceaux, int chaines)
{
    QByteArray octets;
    octets.reserve(int(morceaux + 4 * chaines + 64));
    octets.append(char(0x94)); // an array of 20
    if (chaines > 1)
        octets.append(char(0x9f)); // an array of unknown length
    const qint64 par_chaine = morceaux / chaines;
    for (int c = 0; c < chaines; ++c) {
        octets.append(char(0x7f)); // a text in pieces
        octets.append(QByteArray(int(par_chaine), char(0x60)));
        octets.append(char(0xff));
    }
    if (chaines > 1)
        octets.append(char(0xff));
    for (int i = 1; i < Enregistrement::nombre_de_cases; ++i)
        octets.append(char(0x60));
    return octets;
}

void banc_lecture(const QString &repertoire)
{
    std::printf("1. Lecture de fichiers de morceaux vides\n");
    for (const int chaines : { 1, 20000 }) {
        const QByteArray octets = morceaux_vides(20 * 1000 * 1000, chaines);
        const QString chemin = repertoire + QStringLiteral("/morceaux.tvsq");
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size())
            std::exit(1);
        fichier.close();
        bool valide = true;
        const double ms = duree([&] { valide = Config_Seq_Prof().lectureConfig(chemin).isValid(); });
        std::printf("   %.1f Mo en %d chaîne(s) : %s en %.1f ms\n", octets.size() / 1e6, chaines,
            valide ? "lu" : "refusé", ms);
        QFile::remove(chemin);
    }
}

// ---- 2. The fields ----

// `longueur` characters: words and blanks, or one word without a blank; with `paragraphes`, a
// line break every 1,000 characters.
QString texte_de(int longueur, bool avec_blancs, bool paragraphes = false)
{
    if (paragraphes) {
        QString texte;
        while (texte.size() < longueur)
            texte += texte_de(999, avec_blancs) + QLatin1Char('\n');
        texte.truncate(longueur);
        return texte;
    }
    const QString motif = avec_blancs ? QStringLiteral("séquence ") : QStringLiteral("x");
    QString texte;
    texte.reserve(longueur);
    while (texte.size() < longueur)
        texte += motif;
    texte.truncate(longueur);
    return texte;
}

void peindre(QWidget *champ)
{
    if (auto *texte = qobject_cast<QTextEdit *>(champ))
        texte->viewport()->repaint();
    else
        champ->repaint();
}

// Median of a character typed then erased at the cursor, each laid out and painted.
Mesures frappes(QWidget *champ, int essais)
{
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        durees.push_back(duree([champ] {
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
            peindre(champ);
        }));
        durees.push_back(duree([champ] {
            QTest::keyClick(champ, Qt::Key_Backspace);
            peindre(champ);
        }));
    }
    return mesurer(durees);
}

void afficher(const char *quoi, const Mesures &m)
{
    std::printf("   %-46s médiane %8.2f ms (min %.2f, max %.2f)\n", quoi, m.mediane, m.min, m.max);
}

void banc_champ(QWidget *champ, const QString &texte, const std::function<void(const QString &)> &remplir,
    const std::function<void(int)> &placer, int essais)
{
    std::vector<double> affichages;
    for (int i = 0; i < 3; ++i)
        affichages.push_back(duree([&] {
            remplir(QString());
            remplir(texte);
            peindre(champ);
        }));
    afficher("montré (rempli, mis en page, peint)", mesurer(affichages));
    placer(texte.size());
    afficher("frappe à la fin", frappes(champ, essais));
    placer(texte.size() / 2);
    afficher("frappe au milieu", frappes(champ, essais));
}

void banc_champs(int essais)
{
    std::printf("2. Champs aux limites (une frappe : un caractère tapé ou effacé)\n");
    {
        Champ_Ligne ligne;
        Style_Editeur::fonte(&ligne);
        ligne.resize(700, ligne.sizeHint().height());
        ligne.show();
        if (!QTest::qWaitForWindowExposed(&ligne))
            std::exit(1);
        std::printf(
            "  titre de %d caractères sans blanc (Champ_Ligne)\n", Champs_Sequence::longueur_ligne_maximum);
        banc_champ(
            &ligne, texte_de(Champs_Sequence::longueur_ligne_maximum - 1, false),
            [&ligne](const QString &t) { ligne.setText(t); }, [&ligne](int n) { ligne.setCursorPosition(n); },
            essais);
    }
    for (const auto &[blancs, paragraphes] :
        { std::pair(true, false), std::pair(false, false), std::pair(true, true) }) {
        Champ_Texte texte;
        Style_Editeur::fonte(&texte);
        texte.resize(700, 100);
        texte.show();
        if (!QTest::qWaitForWindowExposed(&texte))
            std::exit(1);
        std::printf("  texte de %d caractères %s (Champ_Texte, 700 x 100)\n",
            Champs_Sequence::longueur_texte_maximum,
            paragraphes  ? "en paragraphes de 1000"
                : blancs ? "en mots, d'un paragraphe"
                         : "sans blanc");
        banc_champ(
            &texte, texte_de(Champs_Sequence::longueur_texte_maximum - 1, blancs, paragraphes),
            [&texte](const QString &t) { texte.setPlainText(t); },
            [&texte](int n) {
                QTextCursor curseur = texte.textCursor();
                curseur.setPosition(n);
                texte.setTextCursor(curseur);
            },
            essais);
    }
}

// ---- 3. The editor ----

void banc_editeur(const QString &repertoire, int essais, bool blancs)
{
    using namespace Enregistrement;
    std::printf("3. L'éditeur ouvrant une séquence aux limites (titre sans blanc, 8 textes %s)\n",
        blancs ? "en mots" : "sans blanc");
    QVariantList e = vide();
    e[Case::progression] = texte_de(Champs_Sequence::longueur_ligne_maximum - 1, false);
    for (int rang : { Case::demande, Case::notions, Case::consignes, Case::contraintes, Case::questionnement,
             Case::que_vont_app_eleves, Case::observations, Case::prolong_possibles })
        e[rang] = texte_de(Champs_Sequence::longueur_texte_maximum - 1, blancs);
    const QString chemin = repertoire + QStringLiteral("/limites.tvsq");
    if (!Config_Seq_Prof().ecritureConfig(e, chemin))
        std::exit(1);

    std::vector<double> ouvertures;
    for (int i = 0; i < 3; ++i) {
        TAVO_Sequence_Prof editeur;
        editeur.resize(900, 760);
        editeur.show();
        if (!QTest::qWaitForWindowExposed(&editeur))
            std::exit(1);
        ouvertures.push_back(duree([&] {
            if (!editeur.ouvrir_en_mode_edition(chemin))
                std::exit(1);
            QApplication::processEvents();
        }));
    }
    afficher("ouverture (pages et résumé de la page 10)", mesurer(ouvertures));

    TAVO_Sequence_Prof editeur;
    editeur.resize(900, 760);
    editeur.show();
    if (!QTest::qWaitForWindowExposed(&editeur))
        std::exit(1);
    editeur.ouvrir_en_mode_edition(chemin);
    editeur.findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(0);
    QApplication::processEvents();
    auto *titre = editeur.findChild<QLineEdit *>(QStringLiteral("ligne_progression"));
    titre->setFocus();
    titre->end(false);
    afficher("frappe dans le titre", frappes(titre, essais));
    auto *demande = editeur.findChild<QTextEdit *>(QStringLiteral("texte_demande"));
    demande->setFocus();
    demande->moveCursor(QTextCursor::End);
    afficher("frappe dans la demande", frappes(demande, essais));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int essais = nombre_d_essais(argc, argv, 1, 21);
    Environnement_Test environnement;
    environnement.creer_rep_tavo();
    banc_lecture(environnement.base());
    banc_champs(essais);
    banc_editeur(environnement.base(), essais, true);
    banc_editeur(environnement.base(), essais, false);
    return 0;
}
