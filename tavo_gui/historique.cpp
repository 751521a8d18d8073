/*
 * Lists the dated sequence copies of the user data directory and writes a chosen one to a place
 * the user picks. The dialog opens empty: the listing button fills the list, selects the newest
 * copy and enables the copy button. Selection changes are recorded in nom_choisi, while nom_defaut
 * keeps the newest copy as the fallback; copying reads both. File names are parsed into sequence
 * and date for sorting, and the file writing itself is left to Ecriture_Sure, whose result decides
 * what the console shows.
 */
#include "tavo_gui/historique.h"

#include "affichage_tavo/accessibilite.h"
#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>

namespace {

const QString extension_tvsq = QStringLiteral(".tvsq");
const QString filet = QString(66, QLatin1Char('='));

// A block of the text field: a title between two lines of "=", then the given lines.
QString bloc(const QString &titre, const QStringList &lignes)
{
    return (QStringList { filet, titre, filet } + lignes).join(QLatin1Char('\n'));
}

// "Poids du fichier : 2.50 KB, soit 0.00 MB".
QString ligne_poids(qint64 octets)
{
    // A fixed locale keeps the point as decimal mark whatever the user's settings, and groups
    // thousands with commas: 1572864 bytes give "1,536.00 KB" and "1.50 MB". A file that does not
    // exist has size 0 and shows as 0.00.
    const QLocale anglais(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Poids du fichier : %1 KB, soit %2 MB")
        .arg(anglais.toString(double(octets) / 1024.0, 'f', 2),
            anglais.toString(double(octets) / 1048576.0, 'f', 2));
}

// A dated copy: its file name, the sequence's name before the date, and the date and time that
// the name ends with ("_14_12_2026_16h_05min_09sec.tvsq").
struct Copie_Datee
{
    QString nom;
    QString sequence;
    QDateTime date;
};

Copie_Datee lire_nom(const QString &repertoire, const QString &nom)
{
    // The first group is greedy, so the last date of the name is the one read.
    // "bilan_14_12_2026_16h_05min_09sec.tvsq" gives the sequence "bilan" and 14 December 2026 at
    // 16:05:09; a name with two dates keeps the first as part of its sequence.
    static const QRegularExpression motif(
        QStringLiteral("^(.*)_(\\d{2})_(\\d{2})_(\\d{4})_(\\d{2})h_(\\d{2})min_(\\d{2})sec\\.tvsq$"));
    // Starts as an undated copy whose sequence is the whole name without its extension; this
    // stands unless a valid date is found below.
    Copie_Datee copie { nom, nom.chopped(extension_tvsq.size()), QDateTime() };
    const QRegularExpressionMatch m = motif.match(nom);
    if (m.hasMatch()) {
        // The name puts day, month, year in that order and QDate takes year, month, day, hence the
        // groups 4, 3, 2.
        const QDate jour(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(2).toInt());
        const QTime heure(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
        // The pattern checks digits, not ranges: "32_01_2026" matches but is no date. Such a name
        // keeps its full text as sequence and falls back on the modification time.
        if (jour.isValid() && heure.isValid()) {
            copie.sequence = m.captured(1);
            copie.date = QDateTime(jour, heure);
        }
    }
    // A file of the folder whose name carries no date (one the user put there) counts from its
    // modification time.
    if (!copie.date.isValid())
        copie.date = QFileInfo(joindre_chemin(repertoire, nom)).lastModified();
    return copie;
}

// Why a copy failed: the dated copy could not be read (gone meanwhile), or the write's reason.
QString raison_de_l_echec(const Ecriture_Sure::Resultat &copie)
{
    // Cause::contenu is what copier_avec_metadonnees returns when the source is missing or cannot
    // be opened, so it gets a message about the dated copy rather than about the destination.
    return copie.cause == Ecriture_Sure::Cause::contenu
        ? QStringLiteral("la copie datée ne peut pas être lue")
        : copie.raison();
}

} // namespace

Ecriture_Sure::Resultat Historique::copier_avec_metadonnees(const QString &source, const QString &destination)
{
    Ecriture_Sure::Resultat introuvable;
    introuvable.cause = Ecriture_Sure::Cause::contenu;
    // Resolving the links first makes the permissions and time below those of the real file. The
    // canonical path is empty for a missing file or a broken link, and isFile then fails.
    const QFileInfo info(QFileInfo(source).canonicalFilePath());
    if (!info.isFile())
        return introuvable;
    QFile entree(info.filePath());
    if (!entree.open(QIODevice::ReadOnly))
        return introuvable;
    Ecriture_Sure::Proprietes proprietes;
    proprietes.permissions = info.permissions();
    proprietes.modification = info.lastModified();
    // The destination is one the teacher chose: a link she chose is followed.
    return Ecriture_Sure::ecrire(
        destination,
        [&entree](QIODevice *sortie) {
            // Blocks of 1 MiB, so that a large file is not held whole in memory.
            constexpr qint64 morceau = 1 << 20;
            while (!entree.atEnd()) {
                const QByteArray octets = entree.read(morceau);
                // An empty block before the end of the file means the read failed; without this
                // test the loop could go on without advancing. A short write counts as a failure
                // too.
                if (octets.isEmpty() || sortie->write(octets) != octets.size())
                    return false;
            }
            // Leaving the loop does not prove that everything was read, so the file's error state
            // has the last word.
            return entree.error() == QFileDevice::NoError;
        },
        Ecriture_Sure::Cible::choisie, proprietes);
}

// Filters the directory's entries, parses each name once, sorts the parsed copies, then finds the
// newest of all in a separate pass, because the sort puts the sequence before the date.
QStringList Historique::copies_datees(const QString &repertoire, QString *plus_recente)
{
    QVector<Copie_Datee> copies;
    for (const QString &nom : entrees_contenant(repertoire, extension_tvsq)) {
        // Containing the extension is not enough: "bilan.tvsq.bak" contains it without ending with
        // it.
        if (nom.endsWith(extension_tvsq) && nom != extension_tvsq)
            copies << lire_nom(repertoire, nom);
    }
    // By sequence, in the order of a French dictionary (capitals and accents aside, numbers by
    // their value), then newest first: the names put the day before the month, so their own
    // alphabetical order is no order of time.
    QCollator ordre(QLocale(QLocale::French, QLocale::France));
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers: "seq2" comes before "seq10".
    ordre.setNumericMode(true);
    std::sort(copies.begin(), copies.end(), [&ordre](const Copie_Datee &a, const Copie_Datee &b) {
        // Zero means that the collator sees the two names as equal, and the next criteria decide.
        if (const int rang = ordre.compare(a.sequence, b.sequence))
            return rang < 0;
        // "Bilan" and "bilan" rank equal for the collator but are two sequences. Without this
        // exact comparison their copies would be mixed together by date.
        if (a.sequence != b.sequence)
            return a.sequence < b.sequence;
        if (a.date != b.date)
            return a.date > b.date;
        // std::sort keeps no order between equals, so the file name settles copies of the same
        // date, for instance an undated "bilan.tvsq" modified at the very second a dated copy of
        // "bilan" bears.
        return a.nom < b.nom;
    });
    QStringList noms;
    // Points into `copies`, which must not change from here until the name has been read.
    const Copie_Datee *recente = nullptr;
    for (const Copie_Datee &copie : qAsConst(copies)) {
        noms << copie.nom;
        // The newest need not be the first row: with "algebre" saved on 2 May and "bilan" on 3
        // May, it is the second. On equal dates the earlier row is kept.
        if (!recente || copie.date > recente->date)
            recente = &copie;
    }
    if (plus_recente)
        *plus_recente = recente ? recente->nom : QString();
    return noms;
}

Historique::Historique(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Historique"));
    resize(900, 590);
    setMinimumSize(900, 590);

    listwidget_historique = new QListWidget(this);
    listwidget_historique->setObjectName(QStringLiteral("listwidget_historique"));
    listwidget_historique->setMinimumHeight(360);
    listwidget_historique->setStyleSheet(
        QStringLiteral("QListWidget{background: %1;}")
            .arg(listwidget_historique->palette().color(QPalette::Window).name()));
    Accessibilite::nommer(listwidget_historique, QStringLiteral("Copies datées des séquences"));
    // Also fires when the program sets the current row, which is how the preselected newest copy
    // reaches nom_choisi.
    connect(listwidget_historique, &QListWidget::currentItemChanged, this,
        &Historique::captation_item_ListWidget);

    console_affiche_infos = new QTextEdit(this);
    console_affiche_infos->setObjectName(QStringLiteral("console_affiche_infos"));
    console_affiche_infos->setReadOnly(true);
    console_affiche_infos->setMinimumHeight(110);
    Accessibilite::nommer(console_affiche_infos, QStringLiteral("Informations sur la copie choisie"));
    Outils_Gui::fonte(console_affiche_infos, Outils_Gui::points_console());

    auto *bout_fermer = new PushButtonIconeGauche(QStringLiteral("Fermer la boîte de dialogue"),
        Outils_Gui::icone(QStringLiteral("icone_png_fermeture.png")), QSize(16, 16), this);
    bout_fermer->setObjectName(QStringLiteral("bout_fermer"));
    bout_fermer->setFixedWidth(290);
    connect(bout_fermer, &QPushButton::clicked, this, &QDialog::close);

    bout_arbo_historique = new PushButtonIconeGauche(QStringLiteral("Voir les fichiers"),
        Outils_Gui::icone(QStringLiteral("icone_arborescence_historique_tavo.png")), QSize(16, 16), this);
    bout_arbo_historique->setObjectName(QStringLiteral("bout_arbo_historique"));
    bout_arbo_historique->setFixedWidth(260);
    connect(bout_arbo_historique, &QPushButton::clicked, this, &Historique::voir_fichiers_rep_temporaire);

    bout_sauve_tvsq_historique = new PushButtonIconeGauche(QStringLiteral("Copier le fichier"),
        Outils_Gui::icone(QStringLiteral("icone_sauver_tvsq_historique_tavo.png")), QSize(16, 16), this);
    bout_sauve_tvsq_historique->setObjectName(QStringLiteral("bout_sauve_tvsq_historique"));
    bout_sauve_tvsq_historique->setFixedWidth(260);
    // Stays disabled until voir_fichiers_rep_temporaire has found at least one copy.
    bout_sauve_tvsq_historique->setEnabled(false);
    connect(
        bout_sauve_tvsq_historique, &QPushButton::clicked, this, &Historique::copier_fichier_tvsq_historique);

    // Lays the widgets out in one row inside a group box. Setting the layout on the box makes it
    // their parent in place of the dialog, which still owns them through the box.
    const auto groupe = [this](const QList<QWidget *> &widgets) {
        auto *grille = new QGridLayout;
        grille->setSpacing(10);
        for (int colonne = 0; colonne < widgets.size(); ++colonne)
            grille->addWidget(widgets.at(colonne), 0, colonne);
        auto *boite = new QGroupBox(this);
        boite->setLayout(grille);
        return boite;
    };
    auto *grille = new QGridLayout(this);
    grille->addWidget(groupe({ listwidget_historique }), 0, 0);
    grille->addWidget(groupe({ console_affiche_infos }), 1, 0);
    grille->addWidget(groupe({ bout_fermer, bout_arbo_historique, bout_sauve_tvsq_historique }), 2, 0);
}

// Meant to run once per dialog: rows are added without clearing the list, and the listing button
// is disabled at the end so that a second click cannot list the names twice.
void Historique::voir_fichiers_rep_temporaire()
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    QString plus_recente;
    const QStringList noms = copies_datees(repertoire, &plus_recente);
    listwidget_historique->addItems(noms);
    // This last row has empty text, which copier_fichier_tvsq_historique recognises and refuses to
    // copy.
    listwidget_historique->addItem(QString());
    // The newest copy is the one offered: it stands selected until the user picks another.
    // (With no copy, no row is current: the view must not make the empty row current by itself
    // when it gets the focus.)
    listwidget_historique->setCurrentIndex(QModelIndex());
    if (!noms.isEmpty()) {
        // Names were added in order to an empty list, so an index in `noms` is also a row number.
        listwidget_historique->setCurrentRow(noms.indexOf(plus_recente));
        listwidget_historique->scrollToItem(listwidget_historique->currentItem());
    }
    // Enabled before "Voir les fichiers" is disabled, so that the focus moves on to it.
    bout_sauve_tvsq_historique->setEnabled(!noms.isEmpty());
    // Disabled even when nothing was found; a new dialog is needed to read the directory again.
    bout_arbo_historique->setEnabled(false);

    if (noms.isEmpty()) {
        nom_defaut.clear();
        console_affiche_infos->setPlainText(bloc(
            QStringLiteral("Aucune copie de fichier préparation prof (.tvsq) n'est gardée dans le répertoire "
                           "temporaire :"),
            { QString(), repertoire }));
        return;
    }
    // Kept apart from the selection, as the fallback when no row is current or when the chosen
    // copy fails.
    nom_defaut = plus_recente;
    QTextStream(stdout) << nom_defaut << Qt::endl;
    console_affiche_infos->setPlainText(bloc(
        QStringLiteral("Les fichiers chargés sont contenus dans le répertoire temporaire :"),
        { QString(), repertoire, QString(),
            QStringLiteral("Info : n'oubliez pas de bien sélectionner le fichier dans la liste (!!!)") }));
}

void Historique::captation_item_ListWidget(QListWidgetItem *courant, QListWidgetItem *precedent)
{
    // No current item and the empty row are two different states: the first gives nothing, and
    // copying then uses nom_defaut; the second gives an empty text, and copying is refused with a
    // message.
    Q_UNUSED(precedent)
    nom_choisi = courant ? std::optional<QString>(courant->text()) : std::nullopt;
}

// Picks the name to copy, then retries at most once. A failure on a name other than the default
// opens a second destination dialog for the default copy; a cancelled dialog is not a failure and
// ends there. The second attempt's result is not needed, since copier_vers_destination reports its
// own failure.
void Historique::copier_fichier_tvsq_historique()
{
    if (nom_choisi && nom_choisi->isEmpty()) {
        console_affiche_infos->setPlainText(
            QStringLiteral("Info : la dernière ligne de la liste est vide ; sélectionnez un fichier dans la "
                           "liste avant de le copier."));
        return;
    }
    const QString nom = nom_choisi.value_or(nom_defaut);
    // Reached when no row is current and no copy has been listed.
    if (nom.isEmpty())
        return;
    // When the chosen copy cannot be copied, the default one is offered instead.
    if (copier_vers_destination(nom) == Issue::echec && nom != nom_defaut)
        copier_vers_destination(nom_defaut);
}

Historique::Issue Historique::copier_vers_destination(const QString &nom)
{
    const QString destination = Dialogues::fichier_a_enregistrer(this,
        QStringLiteral("Historique, transfert fichier TVSQ"), QDir::homePath() + QDir::separator() + nom,
        QStringLiteral("Fichier préparation prof (.tvsq) (*.tvsq)"), extension_tvsq);
    // Cancelling returns before the console is touched, so its previous text remains.
    if (destination.isEmpty())
        return Issue::annulee;

    const QString source = joindre_chemin(Chemin_Rep_Tempo().chemin_tempo(), nom);
    // The size is that of the source, read before copying, so it is shown even if the copy then
    // fails.
    const QStringList lignes { QString(), destination, QString(), ligne_poids(QFileInfo(source).size()) };
    const QString titre = QStringLiteral("Chemin + nom du fichier copié :");
    // Shown before the copy starts; on success nothing replaces it, and it serves as the
    // confirmation.
    console_affiche_infos->setPlainText(bloc(titre, lignes));

    // Must be read before copying, as afterwards a new file could not be told from a replaced one.
    // The link is resolved with the same Cible::choisie as the copy, so both concern the same
    // file.
    const bool existait
        = QFileInfo(Ecriture_Sure::fichier_vise(destination, Ecriture_Sure::Cible::choisie)).isFile();
    const Ecriture_Sure::Resultat copie = copier_avec_metadonnees(source, destination);
    if (copie)
        return Issue::copie;
    // Repeats the block with the reason and the state of the former destination added. Passing the
    // three texts to a single arg call keeps a "%1" or "%2" inside a file name from being replaced
    // in turn.
    console_affiche_infos->setPlainText(bloc(titre,
        lignes
            + QStringList { QString(),
                QStringLiteral("Échec : le fichier %1 n'a pas pu être copié vers %2 : %3.")
                    .arg(nom, destination, raison_de_l_echec(copie)),
                Ecriture_Sure::ancien_fichier(destination, existait) }));
    return Issue::echec;
}
