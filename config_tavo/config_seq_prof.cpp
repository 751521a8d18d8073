#include "config_seq_prof.h"

#include "codec_sequence.h"
#include "enregistrement_sequence.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <limits>

namespace {

// True when the value holds only the four kinds, nests no deeper than a record and is not
// too large to be read back.
bool inscriptible(const QVariant &valeur, int profondeur, qint64 &compte)
{
    if (++compte > Config_Seq_Prof::nombre_maximal_de_valeurs)
        return false;
    switch (Enregistrement::genre(valeur)) {
    case Enregistrement::Genre::texte:
    case Enregistrement::Genre::octets:
        return true;
    case Enregistrement::Genre::entier:
        return !(valeur.type() == QVariant::ULongLong
            && valeur.toULongLong() > quint64(std::numeric_limits<qint64>::max()));
    case Enregistrement::Genre::liste: {
        if (profondeur >= Config_Seq_Prof::profondeur_maximale)
            return false;
        // An envelope's content is a file's value of its own: the envelope is no level of it.
        const bool enveloppe = profondeur == 0 && Codec_Sequence::est_enveloppe(valeur);
        const QVariantList liste = valeur.toList();
        for (int i = 0; i < liste.size(); ++i) {
            if (!inscriptible(liste.at(i), enveloppe && i == 1 ? 0 : profondeur + 1, compte))
                return false;
        }
        return true;
    }
    case Enregistrement::Genre::autre:
        break;
    }
    return false;
}

// Streams a value already checked by `inscriptible`: no copy of the record is made.
void ecrire_valeur(QCborStreamWriter &flux, const QVariant &valeur)
{
    switch (Enregistrement::genre(valeur)) {
    case Enregistrement::Genre::texte: {
        const QByteArray utf8 = valeur.toString().toUtf8();
        flux.appendTextString(utf8.constData(), utf8.size());
        break;
    }
    case Enregistrement::Genre::octets: {
        const QByteArray octets = valeur.toByteArray(); // shares the record's data
        flux.appendByteString(octets.constData(), octets.size());
        break;
    }
    case Enregistrement::Genre::entier:
        flux.append(valeur.toLongLong());
        break;
    case Enregistrement::Genre::liste: {
        const QVariantList liste = valeur.toList();
        flux.startArray(quint64(liste.size()));
        for (const QVariant &element : liste)
            ecrire_valeur(flux, element);
        flux.endArray();
        break;
    }
    case Enregistrement::Genre::autre:
        break;
    }
}

bool valeur_inscriptible(const QVariant &valeur)
{
    qint64 compte = 0;
    return inscriptible(valeur, 0, compte);
}

// Reads one value of the four kinds from the stream, without trusting any length it declares.
class Lecteur
{
public:
    explicit Lecteur(const QByteArray &octets)
        : m_flux(octets)
        , m_taille(octets.size())
    { }
    // Reads from a device holding `taille` bytes, without loading them all first.
    Lecteur(QIODevice *appareil, qint64 taille)
        : m_flux(appareil)
        , m_taille(taille)
    { }

    QVariant lire_tout()
    {
        QVariant valeur;
        if (!lire(0, &valeur))
            return QVariant();
        if (m_format_plus_recent)
            return valeur;
        // Exactly one value: nothing may follow it.
        if (m_flux.lastError() != QCborError::NoError || m_flux.currentOffset() != m_taille
            || m_flux.isValid())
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

    // The bytes of a text or byte string, chunk after chunk, read straight into `octets`.
    // A chunk is read only when the data really holds it, so a declared length never makes
    // us allocate more than the file.
    bool lire_morceaux(QByteArray *octets)
    {
        // Pieces may be empty: each costs a turn of the reader, so a string in many pieces, or
        // a file of them, is refused at once rather than read for minutes.
        for (int morceaux = 0;;) {
            const qsizetype taille = m_flux.currentStringChunkSize();
            if (taille < 0 || taille > m_taille - m_flux.currentOffset())
                return false;
            const int debut = octets->size();
            octets->resize(debut + int(taille));
            const auto lu = m_flux.readStringChunk(octets->data() + debut, taille);
            if (lu.status == QCborStreamReader::Error)
                return false;
            octets->resize(debut + (lu.status == QCborStreamReader::Ok ? int(lu.data) : 0));
            if (lu.status == QCborStreamReader::EndOfString)
                return true;
            if (++morceaux > Config_Seq_Prof::morceaux_par_chaine_maximum
                || ++m_morceaux > Config_Seq_Prof::morceaux_par_fichier_maximum)
                return false;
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
        if (profondeur >= Config_Seq_Prof::profondeur_maximale)
            return false;
        // Perhaps the envelope of a file of another format (`Codec_Sequence`): an array of
        // exactly two values, of a length given in advance, the first a format's number.
        const bool enveloppe_possible = profondeur == 0 && m_flux.isLengthKnown() && m_flux.length() == 2;
        if (!m_flux.enterContainer())
            return false;
        QVariantList liste;
        while (m_flux.lastError() == QCborError::NoError && m_flux.hasNext()) {
            int profondeur_element = profondeur + 1;
            if (enveloppe_possible && liste.size() == 1 && Enregistrement::est_entier(liste.at(0))
                && Enregistrement::entier(liste.at(0)) >= 1) {
                if (Enregistrement::entier(liste.at(0)) > Codec_Sequence::format_actuel) {
                    // A newer format's content is not read: it may hold what this reader
                    // refuses. Its number is enough to say why the file is not opened.
                    if (m_flux.currentOffset() >= m_taille)
                        return false;
                    m_format_plus_recent = true;
                    *valeur = QVariant(QVariantList { liste.at(0), QVariant() });
                    return true;
                }
                // The content is a file's value of its own: the envelope is no level of it.
                profondeur_element = 0;
            }
            QVariant element;
            if (!lire(profondeur_element, &element))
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
    qint64 m_morceaux = 0;
    // The value read is a newer format's envelope, its content left unread.
    bool m_format_plus_recent = false;
};

} // namespace

bool Config_Seq_Prof::serialiser(const QVariant &valeur, QByteArray *octets)
{
    if (!valeur_inscriptible(valeur))
        return false;
    octets->clear();
    QCborStreamWriter flux(octets);
    ecrire_valeur(flux, valeur);
    return true;
}

QVariant Config_Seq_Prof::deserialiser(const QByteArray &octets)
{
    if (octets.isEmpty())
        return QVariant();
    return Lecteur(octets).lire_tout();
}

Ecriture_Sure::Resultat Config_Seq_Prof::ecrire(
    const QVariant &liste, const QString &chemin, Ecriture_Sure::Cible cible) const
{
    if (!valeur_inscriptible(liste)) {
        Ecriture_Sure::Resultat refus;
        refus.cause = Ecriture_Sure::Cause::contenu;
        return refus;
    }
    // Streamed straight into the file being written: no copy of the record in memory.
    return Ecriture_Sure::ecrire(
        chemin,
        [&liste](QIODevice *sortie) {
            QCborStreamWriter flux(sortie);
            ecrire_valeur(flux, liste);
            return true;
        },
        cible);
}

bool Config_Seq_Prof::ecritureConfig(const QVariant &liste, const QString &chemin)
{
    return ecrire(liste, chemin, Ecriture_Sure::Cible::choisie).reussi();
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
    if (info.size() == 0 || !fichier.open(QIODevice::ReadOnly))
        return QVariant();
    // The value is parsed straight from the file; bytes beyond the size seen above (a file
    // that grew meanwhile) count as trailing bytes and refuse it.
    const QVariant valeur = Lecteur(&fichier, info.size()).lire_tout();
    if (fichier.error() != QFileDevice::NoError)
        return QVariant();
    return valeur;
}

Config_Seq_Prof::Echec Config_Seq_Prof::echec_de_lecture(const QString &chemin)
{
    if (chemin.isEmpty())
        return Echec::chemin_vide;
    // QFileInfo follows links: a link to nothing is missing, a link to a folder is a folder.
    const QFileInfo info(chemin);
    if (!info.exists())
        return Echec::absent;
    if (info.isDir())
        return Echec::dossier;
    if (!info.isFile())
        return Echec::special;
    if (info.size() > taille_maximale)
        return Echec::trop_gros;
    if (info.size() == 0)
        return Echec::vide;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return Echec::interdit;
    return Echec::contenu;
}
