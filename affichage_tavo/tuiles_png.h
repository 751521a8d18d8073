// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QVector>

#include <atomic>

// A tall PNG picture read and shown a band of rows (a tile) at a time, so that it never lies
// whole in memory. The header is read at construction. The rows are read once, in order, on a
// worker thread, the first time a tile is asked for; each band is kept compressed (a mostly white
// picture takes a few megabytes instead of tens). A tile asked for is then expanded into a picture
// QPainter draws at once, and the caller says which expanded tiles to keep.
class Tuiles_Png : public QObject
{
    Q_OBJECT
public:
    explicit Tuiles_Png(const QString &chemin, int hauteur_tuile = 256, QObject *parent = nullptr);
    // Stops and waits for the worker.
    ~Tuiles_Png() override;

    // A PNG whose header could be read, not interlaced (its rows come in order).
    bool valide() const { return m_valide; }
    QSize taille() const { return m_taille; }
    int hauteur_tuile() const { return m_hauteur_tuile; }
    int nombre_tuiles() const;

    // Tile `n` (its rows from n × hauteur_tuile()), or a null picture while the worker has not
    // read it yet (tuile_prete(n) follows) or when the file could not be read. The first call
    // starts the reading.
    QImage tuile(int n);
    // Forgets the expanded tiles outside [premiere, derniere].
    void garder(int premiere, int derniere);

    bool lecture_commencee() const { return m_lecture_commencee; }
    int tuiles_developpees() const { return m_developpees.size(); }
    qint64 octets_compresses() const;
    // Waits until the worker has read the whole file (tests and benchmarks).
    void attendre();

signals:
    void tuile_prete(int n);

private:
    void lire();
    QImage developper(int n, const QByteArray &compressee) const;

    const QString m_chemin;
    const int m_hauteur_tuile;
    QSize m_taille;
    bool m_valide = false;
    bool m_palette = false;
    bool m_alpha = false;
    int m_octets_par_pixel = 4;
    QVector<QRgb> m_couleurs;

    mutable QMutex m_mutex;
    QVector<QByteArray> m_compressees; // guarded by m_mutex
    QHash<int, QImage> m_developpees;
    bool m_lecture_commencee = false;
    QFuture<void> m_lecture;
    std::atomic_bool m_arret { false };
};
