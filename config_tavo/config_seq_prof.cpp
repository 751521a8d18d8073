#include "config_seq_prof.h"

#include "enregistrement_sequence.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <limits>

namespace {

// QVariant -> QCborValue, refusing every kind but the four and any nesting deeper than a record.
bool vers_cbor(const QVariant &valeur, int profondeur, qint64 &compte, QCborValue *sortie)
{
    if (++compte > Config_Seq_Prof::nombre_maximal_de_valeurs)
        return false;
    switch (Enregistrement::genre(valeur)) {
    case Enregistrement::Genre::texte:
        *sortie = QCborValue(valeur.toString());
        return true;
    case Enregistrement::Genre::octets:
        *sortie = QCborValue(valeur.toByteArray());
        return true;
    case Enregistrement::Genre::entier:
        if (valeur.type() == QVariant::ULongLong
            && valeur.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return false;
        *sortie = QCborValue(valeur.toLongLong());
        return true;
    case Enregistrement::Genre::liste: {
        if (profondeur >= Config_Seq_Prof::profondeur_maximale)
            return false;
        QCborArray tableau;
        for (const QVariant &element : valeur.toList()) {
            QCborValue cbor;
            if (!vers_cbor(element, profondeur + 1, compte, &cbor))
                return false;
            tableau.append(cbor);
        }
        *sortie = QCborValue(tableau);
        return true;
    }
    case Enregistrement::Genre::autre:
        break;
    }
    return false;
}

// Reads one value of the four kinds from the stream, without trusting any length it declares.
class Lecteur
{
public:
    explicit Lecteur(const QByteArray &octets)
        : m_flux(octets)
        , m_taille(octets.size())
    { }

    QVariant lire_tout()
    {
        QVariant valeur;
        if (!lire(0, &valeur))
            return QVariant();
        // Exactly one value: nothing may follow it.
        if (m_flux.lastError() != QCborError::NoError || m_flux.currentOffset() != m_taille)
            return QVariant();
        return valeur;
    }

private:
    bool lire(int profondeur, QVariant *valeur)
    {
        if (m_flux.lastError() != QCborError::NoError
            || ++m_compte > Config_Seq_Prof::nombre_maximal_de_valeurs)
            return false;
        switch (m_flux.type()) {
        case QCborStreamReader::UnsignedInteger: {
            const quint64 n = m_flux.toUnsignedInteger();
            if (n > quint64(std::numeric_limits<qint64>::max()))
                return false;
            *valeur = QVariant(qint64(n));
            return m_flux.next();
        }
        case QCborStreamReader::NegativeInteger: {
            // The stored value is -1 - n.
            const quint64 n = quint64(m_flux.toNegativeInteger());
            if (n == 0 || n - 1 > quint64(std::numeric_limits<qint64>::max()))
                return false;
            *valeur = QVariant(qint64(-1) - qint64(n - 1));
            return m_flux.next();
        }
        case QCborStreamReader::String:
            return lire_texte(valeur);
        case QCborStreamReader::ByteArray:
            return lire_octets(valeur);
        case QCborStreamReader::Array:
            return lire_tableau(profondeur, valeur);
        default:
            // Maps, tags, simple values, booleans, null, undefined, floats, invalid bytes.
            return false;
        }
    }

    // The bytes of a text or byte string, chunk after chunk. A chunk is read only when the
    // data really holds it, so a declared length never makes us allocate more than the file.
    bool lire_morceaux(QByteArray *octets)
    {
        for (;;) {
            const qsizetype taille = m_flux.currentStringChunkSize();
            if (taille < 0 || taille > m_taille - m_flux.currentOffset())
                return false;
            QByteArray morceau(int(taille), Qt::Uninitialized);
            const auto lu = m_flux.readStringChunk(morceau.data(), taille);
            if (lu.status == QCborStreamReader::Error)
                return false;
            if (lu.status == QCborStreamReader::EndOfString)
                return true;
            octets->append(morceau.constData(), int(lu.data));
        }
    }

    bool lire_texte(QVariant *valeur)
    {
        QByteArray utf8;
        if (!lire_morceaux(&utf8))
            return false;
        QTextCodec::ConverterState etat;
        const QString texte = m_utf8->toUnicode(utf8.constData(), utf8.size(), &etat);
        if (etat.invalidChars > 0 || etat.remainingChars > 0)
            return false;
        *valeur = QVariant(texte);
        return true;
    }

    bool lire_octets(QVariant *valeur)
    {
        QByteArray octets;
        if (!lire_morceaux(&octets))
            return false;
        *valeur = QVariant(octets);
        return true;
    }

    bool lire_tableau(int profondeur, QVariant *valeur)
    {
        if (profondeur >= Config_Seq_Prof::profondeur_maximale || !m_flux.enterContainer())
            return false;
        QVariantList liste;
        while (m_flux.lastError() == QCborError::NoError && m_flux.hasNext()) {
            QVariant element;
            if (!lire(profondeur + 1, &element))
                return false;
            liste.append(element);
        }
        if (m_flux.lastError() != QCborError::NoError || !m_flux.leaveContainer())
            return false;
        *valeur = QVariant(liste);
        return true;
    }

    QCborStreamReader m_flux;
    const qint64 m_taille;
    QTextCodec *const m_utf8 = QTextCodec::codecForMib(106);
    qint64 m_compte = 0;
};

} // namespace

bool Config_Seq_Prof::serialiser(const QVariant &valeur, QByteArray *octets)
{
    QCborValue cbor;
    qint64 compte = 0;
    if (!vers_cbor(valeur, 0, compte, &cbor))
        return false;
    *octets = cbor.toCbor();
    return true;
}

QVariant Config_Seq_Prof::deserialiser(const QByteArray &octets)
{
    if (octets.isEmpty())
        return QVariant();
    return Lecteur(octets).lire_tout();
}

bool Config_Seq_Prof::ecritureConfig(const QVariant &liste, const QString &chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !serialiser(liste, &octets))
        return false;
    // QSaveFile writes beside the target and renames over it only once everything is on disk.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        fichier.commit();
        return false;
    }
    return fichier.commit();
}

QVariant Config_Seq_Prof::lectureConfig(const QString &chemin)
{
    if (chemin.isEmpty())
        return QVariant();
    // Only regular files: a device or a pipe could be endless.
    const QFileInfo info(chemin);
    if (!info.isFile() || info.size() > taille_maximale)
        return QVariant();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return QVariant();
    // Read what the file holds; a file that grew meanwhile is refused, not read without end.
    const QByteArray octets = fichier.read(info.size());
    if (fichier.error() != QFileDevice::NoError || octets.size() != info.size() || !fichier.read(1).isEmpty())
        return QVariant();
    return deserialiser(octets);
}
