#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>

// Builds the preview image of the last rendered document from its page images.
//
// The page images "pdf_png_tavo-N.png" left by the rasteriser (N padded or not) are renamed
// "pdf_png_tavo_NNNNNN.png" (six digits; macOS keeps the names), each gets a 10-pixel grey
// border, all are scaled to the narrowest width and stacked in page order into the RGB image
// "pdf_png_tavo_final.png". Constructing the object does the whole work. Images only, no GUI
// object: it runs on the rendering worker's thread.
class Traitement_Image_Pour_Visionnage
{
public:
    // In the user data directory.
    Traitement_Image_Pour_Visionnage();
    // In `repertoire`. When `arret` (read from any thread) becomes true the work stops between
    // two pages and fails, leaving no preview image.
    explicit Traitement_Image_Pour_Visionnage(
        const QString &repertoire, const std::atomic_bool *arret = nullptr);

    static const QString prefixe; // "pdf_png_tavo"
    static const QString nom_final; // "pdf_png_tavo_final.png"
    static constexpr int bordure = 10;

    bool reussi() const { return m_erreur.isEmpty(); }
    // Why the assembly failed, in French; empty on success.
    QString erreur() const { return m_erreur; }
    // Size of the preview image written.
    QSize taille() const { return m_taille; }
    // The page images stacked, in order (file names).
    QStringList pages() const { return m_pages; }

    // Page number of a page image name in either form ("pdf_png_tavo-7.png", "pdf_png_tavo-07.png",
    // "pdf_png_tavo_000007.png"), or -1 for any other name.
    static int numero_de_page(const QString &nom);
    // "pdf_png_tavo_" + n on six digits + ".png".
    static QString nom_six_chiffres(int numero);

private:
    void assembler(const QString &repertoire);
    bool renommer(const QString &repertoire);
    bool encadrer(const QString &repertoire);
    bool empiler(const QString &repertoire);
    QStringList pages_en_ordre(const QString &repertoire) const;
    bool interrompu();

    const std::atomic_bool *m_arret = nullptr;

    QString m_erreur;
    QSize m_taille;
    QStringList m_pages;
};
