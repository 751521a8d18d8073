#include "tavo_gui/historique.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/outils_gui.h"
#include "affichage_tavo/push_button_icone_gauche.h"
#include "config_tavo/chemin_rep_tempo.h"
#include "config_tavo/fichiers_tavo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QLocale>
#include <QSaveFile>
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
    const QLocale anglais(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Poids du fichier : %1 KB, soit %2 MB")
        .arg(anglais.toString(double(octets) / 1024.0, 'f', 2),
            anglais.toString(double(octets) / 1048576.0, 'f', 2));
}

// The dated copies of the user data directory, in ascending name order.
QStringList copies_datees(const QString &repertoire)
{
    QStringList noms;
    for (const QString &nom : entrees_contenant(repertoire, extension_tvsq)) {
        if (nom.endsWith(extension_tvsq) && nom != extension_tvsq)
            noms << nom;
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Copies `source` (symbolic links followed) to `destination` with its permission bits and
// modification time. The data go to a temporary file beside the destination, which replaces
// the destination only once complete: a failure leaves an existing destination untouched.
bool copier_avec_metadonnees(const QString &source, const QString &destination)
{
    const QFileInfo info(QFileInfo(source).canonicalFilePath());
    if (!info.isFile())
        return false;
    QFile entree(info.filePath());
    if (!entree.open(QIODevice::ReadOnly))
        return false;
    QSaveFile sortie(destination);
    if (!sortie.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 morceau = 1 << 20;
    while (!entree.atEnd()) {
        const QByteArray octets = entree.read(morceau);
        if (octets.isEmpty() || sortie.write(octets) != octets.size()) {
            sortie.cancelWriting();
            return false;
        }
    }
    if (entree.error() != QFileDevice::NoError || !sortie.flush()
        || !sortie.setPermissions(info.permissions())
        || !sortie.setFileTime(info.lastModified(), QFileDevice::FileModificationTime)) {
        sortie.cancelWriting();
        return false;
    }
    return sortie.commit();
}

} // namespace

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
    connect(listwidget_historique, &QListWidget::currentItemChanged, this,
        &Historique::captation_item_ListWidget);

    console_affiche_infos = new QTextEdit(this);
    console_affiche_infos->setObjectName(QStringLiteral("console_affiche_infos"));
    console_affiche_infos->setReadOnly(true);
    console_affiche_infos->setMinimumHeight(110);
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
    bout_sauve_tvsq_historique->setEnabled(false);
    connect(
        bout_sauve_tvsq_historique, &QPushButton::clicked, this, &Historique::copier_fichier_tvsq_historique);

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

void Historique::voir_fichiers_rep_temporaire()
{
    const QString repertoire = Chemin_Rep_Tempo().chemin_tempo();
    const QStringList noms = copies_datees(repertoire);
    listwidget_historique->addItems(noms);
    listwidget_historique->addItem(QString());
    // No item is current until the user makes one so: this also keeps the view from making the
    // first row current by itself when it gets the focus, which would stand for a choice.
    listwidget_historique->setCurrentIndex(QModelIndex());
    // Enabled before "Voir les fichiers" is disabled, so that the focus moves on to it.
    bout_sauve_tvsq_historique->setEnabled(!noms.isEmpty());
    bout_arbo_historique->setEnabled(false);

    if (noms.isEmpty()) {
        nom_defaut.clear();
        console_affiche_infos->setPlainText(bloc(
            QStringLiteral("Aucune copie de fichier préparation prof (.tvsq) n'est gardée dans le répertoire "
                           "temporaire :"),
            { QString(), repertoire }));
        return;
    }
    nom_defaut = noms.last();
    QTextStream(stdout) << nom_defaut << Qt::endl;
    console_affiche_infos->setPlainText(bloc(
        QStringLiteral("Les fichiers chargés sont contenus dans le répertoire temporaire :"),
        { QString(), repertoire, QString(),
            QStringLiteral("Info : n'oubliez pas de bien sélectionner le fichier dans la liste (!!!)") }));
}

void Historique::captation_item_ListWidget(QListWidgetItem *courant, QListWidgetItem *precedent)
{
    Q_UNUSED(precedent)
    nom_choisi = courant ? std::optional<QString>(courant->text()) : std::nullopt;
}

void Historique::copier_fichier_tvsq_historique()
{
    if (nom_choisi && nom_choisi->isEmpty()) {
        console_affiche_infos->setPlainText(
            QStringLiteral("Info : la dernière ligne de la liste est vide ; sélectionnez un fichier dans la "
                           "liste avant de le copier."));
        return;
    }
    const QString nom = nom_choisi.value_or(nom_defaut);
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
    if (destination.isEmpty())
        return Issue::annulee;

    const QString source = joindre_chemin(Chemin_Rep_Tempo().chemin_tempo(), nom);
    const QStringList lignes { QString(), destination, QString(), ligne_poids(QFileInfo(source).size()) };
    const QString titre = QStringLiteral("Chemin + nom du fichier copié :");
    console_affiche_infos->setPlainText(bloc(titre, lignes));

    if (copier_avec_metadonnees(source, destination))
        return Issue::copie;
    console_affiche_infos->setPlainText(bloc(titre,
        lignes
            + QStringList { QString(),
                QStringLiteral("Échec : le fichier %1 n'a pas pu être copié vers %2")
                    .arg(nom, destination) }));
    return Issue::echec;
}
