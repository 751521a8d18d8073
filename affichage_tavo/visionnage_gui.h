#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The preview tab ("Visualisation"): the path of the last PDF rendered and its preview image
// (all pages stacked) in a zoomable view, and the printing of that PDF. It reads nothing until
// the user asks for it.
class Visionnage : public QWidget
{
    Q_OBJECT
public:
    explicit Visionnage(QWidget *parent = nullptr);

    // The preview image of the user data directory.
    static QString chemin_image_finale();
    // The picture shown when there is no preview image.
    static QString chemin_page_inexistante();

public slots:
    // Shows the zoom buttons, the PDF path of the last rendering and the preview image.
    void afficher();
    // Reload the image, then scale the view by 1/0.95, by 0.95, or back to scale 1.
    void afficher_zoom_avant();
    void afficher_zoom_arriere();
    void afficher_zoom_taille_defaut();
    // The print dialog, then the PDF shown printed page by page (`Impression_Pdf`).
    void imprimer();

    // The PDF shown, absolute; empty when the view shows none.
    QString pdf_affiche() const { return m_pdf; }

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    // Reloads the preview image (or the placeholder) as the scene's only item; returns its size.
    QSize travail_affichage();
    // Looks for an options file in `repertoire`, logs what it finds and shows value 1 of the
    // first one in the path line (and gives it in `pdf`). False when there is none or it cannot
    // be read.
    bool lire_chemin_options(const QString &repertoire, QString *pdf);
    // "Imprimer…" is offered while a PDF is shown and still there; its tool tip says why not.
    void mettre_a_jour_impression();

    QGraphicsScene *scene = nullptr;
    QGraphicsView *graphique_vue = nullptr;
    QLineEdit *ligne_aff_chem_prepa_prof = nullptr;
    QPushButton *bout_visio = nullptr;
    QPushButton *bout_zoom_avant = nullptr;
    QPushButton *bout_zoom_arriere = nullptr;
    QPushButton *bout_zoom_taille_defaut = nullptr;
    QPushButton *bout_imprimer = nullptr;
    QGridLayout *grille_boutons = nullptr;

    // The picture in the scene and the file it was read from, as it was then: a reload of the
    // same unchanged file keeps it instead of decoding a tall image again.
    QGraphicsPixmapItem *m_element = nullptr;
    QString m_chemin_lu;
    qint64 m_taille_lue = -1;
    QDateTime m_date_lue;
    QString m_pdf;
};
