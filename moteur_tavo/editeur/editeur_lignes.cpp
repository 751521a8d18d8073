#include "moteur_tavo/editeur/editeur_lignes.h"

#include "affichage_tavo/dialogues.h"
#include "affichage_tavo/filtre_molette.h"
#include "config_tavo/enregistrement_sequence.h"

#include <QEvent>
#include <QLayout>

namespace {

// Makes current the row of a field that gets the focus or a click.
class Suivi_Focus : public QObject
{
public:
    Suivi_Focus(Editeur_Lignes_Base *editeur, QListWidget *liste)
        : QObject(liste)
        , m_editeur(editeur)
    { }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::MouseButtonPress) {
            const int rangee = m_editeur->rangee_de(qobject_cast<QWidget *>(objet));
            QListWidget *liste = m_editeur->liste();
            if (rangee >= 0 && liste->currentRow() != rangee)
                liste->setCurrentRow(rangee);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    Editeur_Lignes_Base *m_editeur;
};

} // namespace

Editeur_Lignes_Base::Editeur_Lignes_Base(QListWidget *liste)
    : m_liste(liste)
    , m_suivi_focus(new Suivi_Focus(this, liste))
{ }

Editeur_Lignes_Base::~Editeur_Lignes_Base()
{
    delete m_suivi_focus.data();
}

int Editeur_Lignes_Base::rangee_de(const QWidget *widget) const
{
    // The row widget is the ancestor that sits right in the list's viewport.
    const QWidget *viewport = m_liste->viewport();
    while (widget && widget->parentWidget() != viewport)
        widget = widget->parentWidget();
    if (!widget)
        return -1;
    for (int i = 0; i < m_liste->count(); ++i) {
        if (m_liste->itemWidget(m_liste->item(i)) == widget)
            return i;
    }
    return -1;
}

bool Editeur_Lignes_Base::place_pour_une_rangee() const
{
    if (m_liste->count() < Enregistrement::lignes_par_liste_maximum)
        return true;
    Dialogues::avertissement(m_liste->window(), QStringLiteral("Message"),
        QStringLiteral("Cette liste compte déjà %1 lignes, le plus qu'une séquence puisse en avoir.\n"
                       "Supprimez une ligne avant d'en ajouter une autre.")
            .arg(Enregistrement::lignes_par_liste_maximum));
    return false;
}

void Editeur_Lignes_Base::ajouter_rangee(
    const QList<QWidget *> &champs, const QMargins &marges, bool marquer_premiere)
{
    // Made in its final place at once: each field changes parent once, and a change of parent
    // costs a field with a style sheet its whole style again.
    auto *rangee = new QWidget(m_liste->viewport());
    auto *disposition = new QHBoxLayout(rangee);
    disposition->setContentsMargins(marges);
    for (QWidget *champ : champs)
        disposition->addWidget(champ);
    rangee->installEventFilter(m_suivi_focus);
    for (QWidget *enfant : rangee->findChildren<QWidget *>()) {
        enfant->installEventFilter(m_suivi_focus);
        const QVariant style = enfant->property(propriete_style);
        if (style.isValid())
            enfant->setStyleSheet(style.toString());
    }
    Filtre_Molette::proteger(rangee);

    auto *item = new QListWidgetItem;
    item->setSizeHint(rangee->sizeHint());
    m_liste->addItem(item);
    m_liste->setItemWidget(item, rangee);
    if (marquer_premiere)
        m_liste->item(0)->setSelected(true);
    ordonner_rangees(m_liste->count() - 1);
}

int Editeur_Lignes_Base::retirer_rangee()
{
    if (m_liste->count() == 0)
        return -1;
    const int courante = m_liste->currentRow();
    const int index = courante >= 0 ? courante : m_liste->count() - 1;
    // The view deletes the row widget with its item.
    delete m_liste->takeItem(index);
    ordonner_rangees(index);
    return index;
}

int Editeur_Lignes_Base::monter_rangee()
{
    const int k = m_liste->currentRow();
    if (k <= 0)
        return -1;
    deplacer_rangee(k, k - 1);
    return k;
}

int Editeur_Lignes_Base::descendre_rangee()
{
    const int k = m_liste->currentRow();
    if (k < 0 || k >= m_liste->count() - 1)
        return -1;
    deplacer_rangee(k, k + 1);
    return k;
}

void Editeur_Lignes_Base::vider_rangees()
{
    m_liste->clear();
}

void Editeur_Lignes_Base::deplacer_rangee(int depuis, int vers)
{
    QListWidgetItem *item = m_liste->item(depuis);
    QWidget *rangee = m_liste->itemWidget(item);
    QListWidgetItem *copie = item->clone();
    // Inserting below the row pushes nothing above it; inserting above pushes the row down one.
    const int insertion = vers < depuis ? vers : vers + 1;
    m_liste->insertItem(insertion, copie);
    // The widget now belongs to the copy's index, so dropping the old item leaves it alive.
    m_liste->setItemWidget(copie, rangee);
    const int ancien = vers < depuis ? depuis + 1 : depuis;
    delete m_liste->takeItem(ancien);
    m_liste->setCurrentRow(vers);
    ordonner_rangees(qMin(depuis, vers));
}

namespace {

// The fields of a row widget that the Tab key stops on, in the order they are laid out (those
// disabled or hidden for now included: they keep their place for when they come back).
QList<QWidget *> champs_de(QWidget *rangee)
{
    QList<QWidget *> champs;
    QLayout *disposition = rangee ? rangee->layout() : nullptr;
    for (int i = 0; disposition && i < disposition->count(); ++i) {
        QWidget *champ = disposition->itemAt(i)->widget();
        if (champ)
            champs << champ;
    }
    return champs;
}

} // namespace

void Editeur_Lignes_Base::ordonner_rangees(int depuis)
{
    QWidget *precedent = m_liste;
    if (depuis > 0) {
        const QList<QWidget *> avant = champs_de(m_liste->itemWidget(m_liste->item(depuis - 1)));
        for (QWidget *champ : avant)
            if (champ->focusPolicy() & Qt::TabFocus)
                precedent = champ;
    }
    for (int i = qMax(0, depuis); i < m_liste->count(); ++i) {
        const QList<QWidget *> champs = champs_de(m_liste->itemWidget(m_liste->item(i)));
        for (QWidget *champ : champs) {
            const QString nom = champ->property(propriete_colonne).toString();
            if (!nom.isEmpty())
                champ->setAccessibleName(QStringLiteral("%1, ligne %2").arg(nom).arg(i + 1));
            if (!(champ->focusPolicy() & Qt::TabFocus))
                continue;
            QWidget::setTabOrder(precedent, champ);
            precedent = champ;
        }
    }
}
