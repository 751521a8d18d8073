#include "affichage_tavo/outils_gui.h"

#include <algorithm>

#include "config_tavo/chemin_ressources.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace Outils_Gui {

QString chemin_image(const QString &nom_fichier, const QString &dossier)
{
    return chemin_ressources(dossier + QDir::separator() + nom_fichier);
}

const QList<int> &tailles_reduites()
{
    static const QList<int> tailles { 13, 16, 24, 32, 48, 64 };
    return tailles;
}

namespace {

// An icon made of picture files of several sizes, each read only when a pixmap of about its
// size is first asked for: QIcon's own engine reads every file as soon as it is given one, and
// a button on a page not yet shown needs none.
class Icone_A_La_Demande : public QIconEngine
{
public:
    // `fichiers`: the side in pixels and the path of each file, the smallest first.
    explicit Icone_A_La_Demande(QVector<QPair<int, QString>> fichiers)
        : m_fichiers(std::move(fichiers))
    { }

    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state)
        if (m_fichiers.isEmpty() || taille.isEmpty())
            return QPixmap();
        // The smallest file at least as large as asked, else the largest.
        const int cote = qMax(taille.width(), taille.height());
        const QPair<int, QString> *choisi = &m_fichiers.constLast();
        for (const QPair<int, QString> &fichier : qAsConst(m_fichiers)) {
            if (fichier.first >= cote) {
                choisi = &fichier;
                break;
            }
        }
        const QString cle = QStringLiteral("tavorel:%1:%2x%3:%4")
                                .arg(choisi->second)
                                .arg(taille.width())
                                .arg(taille.height())
                                .arg(int(mode));
        QPixmap image;
        if (QPixmapCache::find(cle, &image))
            return image;
        QImageReader lecteur(choisi->second, "png");
        QImage lue = lecteur.read();
        if (lue.isNull())
            return QPixmap();
        if (lue.size() != taille)
            lue = lue.scaled(taille, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = QPixmap::fromImage(std::move(lue));
        // Disabled and selected icons as the style makes them from the normal one.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            image = QApplication::style()->generatedIconPixmap(mode, image, &option);
        }
        QPixmapCache::insert(cle, image);
        return image;
    }

    void paint(QPainter *peintre, const QRect &rectangle, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal densite = peintre->device() ? peintre->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rectangle.size() * densite, mode, state);
        image.setDevicePixelRatio(densite);
        peintre->drawPixmap(rectangle, image);
    }

    QSize actualSize(const QSize &taille, QIcon::Mode, QIcon::State) override
    {
        const int cote = qMin(taille.width(), taille.height());
        return QSize(cote, cote);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) const override
    {
        QList<QSize> tailles;
        for (const QPair<int, QString> &fichier : m_fichiers)
            tailles << QSize(fichier.first, fichier.first);
        return tailles;
    }

    QIconEngine *clone() const override { return new Icone_A_La_Demande(m_fichiers); }
    QString key() const override { return QStringLiteral("Icone_A_La_Demande"); }

    void virtual_hook(int quoi, void *donnees) override
    {
        if (quoi == QIconEngine::IsNullHook) {
            *static_cast<bool *>(donnees) = m_fichiers.isEmpty();
            return;
        }
        QIconEngine::virtual_hook(quoi, donnees);
    }

private:
    QVector<QPair<int, QString>> m_fichiers;
};

} // namespace

QIcon icone(const QString &nom_fichier, const QString &dossier)
{
    // Made of the small files drawn at the sizes the buttons and tabs show, each read when
    // first drawn; without small files, the picture itself (a file that cannot be read gives an
    // empty icon).
    QVector<QPair<int, QString>> fichiers;
    for (const int cote : tailles_reduites()) {
        const QString petite
            = chemin_image(QStringLiteral("%1x%1").arg(cote) + QDir::separator() + nom_fichier, dossier);
        if (QFileInfo::exists(petite))
            fichiers.append({ cote, petite });
    }
    if (fichiers.isEmpty())
        return QIcon(chemin_image(nom_fichier, dossier));
    return QIcon(new Icone_A_La_Demande(std::move(fichiers)));
}

void fonte(QWidget *widget, int points)
{
    QFont police(QStringLiteral("Liberation Sans"));
    police.setFixedPitch(true);
    police.setPointSize(points);
    widget->setFont(police);
}

int points_console()
{
#ifdef Q_OS_MACOS
    return 12;
#else
    return 9;
#endif
}

namespace {
constexpr const char *propriete_action = "action_principale";
}

QWidget *action_principale(QWidget *widget)
{
    widget->setProperty(propriete_action, true);
    return widget;
}

bool action_principale_dans(const QWidget *widget)
{
    if (widget->property(propriete_action).toBool())
        return true;
    const QList<QWidget *> enfants = widget->findChildren<QWidget *>();
    return std::any_of(
        enfants.cbegin(), enfants.cend(), [](const QWidget *w) { return w->property(propriete_action).toBool(); });
}

QGroupBox *groupe_en_ligne(const QList<QWidget *> &widgets, int espacement)
{
    auto *groupe = new QGroupBox;
    auto *grille = new QGridLayout(groupe);
    grille->setSpacing(espacement);
    for (int i = 0; i < widgets.size(); ++i)
        grille->addWidget(widgets.at(i), 0, i);
    return groupe;
}

} // namespace Outils_Gui
