#include "moteur_tavo/editeur_lignes.h"

void Editeur_Lignes_Base::ajouter_rangee(
    const QList<QWidget *> &champs, const QMargins &marges, bool marquer_premiere)
{
    auto *rangee = new QWidget;
    auto *disposition = new QHBoxLayout(rangee);
    disposition->setContentsMargins(marges);
    for (QWidget *champ : champs)
        disposition->addWidget(champ);

    auto *item = new QListWidgetItem;
    item->setSizeHint(rangee->sizeHint());
    m_liste->addItem(item);
    m_liste->setItemWidget(item, rangee);
    if (marquer_premiere)
        m_liste->item(0)->setSelected(true);
}

int Editeur_Lignes_Base::retirer_rangee()
{
    if (m_liste->count() == 0)
        return -1;
    const int courante = m_liste->currentRow();
    const int index = courante >= 0 ? courante : m_liste->count() - 1;
    // The view deletes the row widget with its item.
    delete m_liste->takeItem(index);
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
}
