// SPDX-License-Identifier: GPL-3.0-or-later
#include "affichage_tavo/style_tavorel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The outline of `rect`, `epaisseur` pixels wide, drawn inside it, corners rounded by `rayon`.
void contour(QPainter *peintre, const QRectF &rect, qreal rayon)
{
    const qreal demi = Style_Tavorel::epaisseur_focus / 2.0;
    peintre->save();
    peintre->setRenderHint(QPainter::Antialiasing, true);
    peintre->setBrush(Qt::NoBrush);
    QPen stylo(Style_Tavorel::couleur_focus(), Style_Tavorel::epaisseur_focus);
    stylo.setJoinStyle(Qt::RoundJoin);
    peintre->setPen(stylo);
    peintre->drawRoundedRect(rect.adjusted(demi, demi, -demi, -demi), rayon, rayon);
    peintre->restore();
}

// Widgets whose frame shows the focus: one-line, spin and multi-line fields, lists and views
// (not the scroll areas of pages, which take no focus).
bool champ_a_cadre(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    return widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit")
        || widget->inherits("QAbstractItemView") || widget->inherits("QGraphicsView");
}

// The fields and views whose frame is a scroll area's: their content covers all but the frame.
bool vue_a_cadre(const QWidget *widget)
{
    return champ_a_cadre(widget) && qobject_cast<const QAbstractScrollArea *>(widget);
}

bool a_le_focus(const QStyleOption *option, const QWidget *widget)
{
    if (option && (option->state & QStyle::State_HasFocus))
        return true;
    return widget && widget->hasFocus();
}

} // namespace

Style_Tavorel::Style_Tavorel(const QString &cle)
    : QProxyStyle(cle.isEmpty() ? nullptr : QStyleFactory::create(cle))
    , m_cle(cle)
{ }

QStyle *Style_Tavorel::comme_l_application()
{
    QStyle *application = QApplication::style();
    if (const auto *tavorel = qobject_cast<const Style_Tavorel *>(application))
        return new Style_Tavorel(tavorel->cle());
    return new Style_Tavorel(application ? application->objectName() : QString());
}

const QColor &Style_Tavorel::couleur_focus()
{
    static const QColor couleur(0x1C, 0x45, 0xB0);
    return couleur;
}

QString Style_Tavorel::regle_focus(const QString &selecteurs)
{
    QStringList avec_focus;
    for (const QString &selecteur : selecteurs.split(QLatin1Char(','), Qt::SkipEmptyParts))
        avec_focus << selecteur.trimmed() + QStringLiteral(":focus");
    return QStringLiteral("%1 {border-color: %2; outline: none}")
        .arg(avec_focus.join(QStringLiteral(", ")), couleur_focus().name());
}

QString Style_Tavorel::feuille_avec_focus(const QString &declarations, const QString &selecteurs)
{
    return QStringLiteral("* {%1} %2").arg(declarations, regle_focus(selecteurs));
}

void Style_Tavorel::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *peintre, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // Asked for by buttons, check and radio boxes, tabs and list entries while focused.
        contour(peintre, option->rect, 3);
        return;
    case PE_FrameLineEdit:
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, peintre, widget);
        if (champ_a_cadre(widget) && a_le_focus(option, widget))
            contour(peintre, option->rect, 2);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, peintre, widget);
    }
}

void Style_Tavorel::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *peintre, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, peintre, widget);
    // A multi-line field's or a list's frame, as wide as the focus mark: the base style's line
    // outside, the content's colour inside it, or the mark.
    if (element == CE_ShapedFrame && vue_a_cadre(widget)) {
        if (a_le_focus(nullptr, widget)) {
            contour(peintre, option->rect, 2);
        } else {
            peintre->save();
            peintre->setPen(QPen(option->palette.color(QPalette::Base), 1));
            peintre->setBrush(Qt::NoBrush);
            peintre->drawRect(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5));
            peintre->restore();
        }
    }
    // The current tab of a focused tab bar: its label's own focus rectangle is the base
    // style's, drawn only after a key changed the focus.
    if (element == CE_TabBarTabLabel && (option->state & State_HasFocus)) {
        const int marge = 1 + pixelMetric(PM_DefaultFrameWidth, option, widget);
        contour(peintre, QRectF(option->rect).adjusted(marge + 1, marge, -marge - 1, -marge), 3);
    }
}

void Style_Tavorel::drawComplexControl(ComplexControl controle, const QStyleOptionComplex *option,
    QPainter *peintre, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(controle, option, peintre, widget);
    // Spin boxes and combo boxes drawn by the base style (not through a style sheet).
    if ((controle == CC_SpinBox || controle == CC_ComboBox) && (option->state & State_HasFocus))
        contour(peintre, option->rect, 3);
}

int Style_Tavorel::pixelMetric(PixelMetric metrique, const QStyleOption *option, const QWidget *widget) const
{
    const int valeur = QProxyStyle::pixelMetric(metrique, option, widget);
    // Room for the whole focus mark in the frame of a multi-line field or a list (their content
    // would cover its inner half).
    if (metrique == PM_DefaultFrameWidth && vue_a_cadre(widget))
        return qMax(valeur, epaisseur_focus);
    return valeur;
}

void Style_Tavorel::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A scroll area's frame is not drawn again when the focus comes or goes: it is asked to.
    if (vue_a_cadre(widget))
        widget->installEventFilter(this);
}

void Style_Tavorel::unpolish(QWidget *widget)
{
    if (qobject_cast<QAbstractScrollArea *>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool Style_Tavorel::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut)
        static_cast<QWidget *>(objet)->update();
    return QProxyStyle::eventFilter(objet, evenement);
}
