// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QString>

// The program's widget style: the style chosen at start (Fusion, Oxygen, windowsvista…) with a
// clear focus mark on every widget that takes the keyboard: a 2-pixel outline in the focus
// colour around a focused button's label, check or radio box, tab or list entry, and along the
// frame of a focused field (line, text, spin box). Widgets drawn through a style sheet (the
// gradient buttons and combo boxes) show it with their `:focus` rule (`regle_focus`).
// Everything else is the base style's.
class Style_Tavorel : public QProxyStyle
{
    Q_OBJECT
public:
    // The base style made from its QStyleFactory key (empty: Qt's default).
    explicit Style_Tavorel(const QString &cle);

    // The key it was made from.
    QString cle() const { return m_cle; }

    // A new Style_Tavorel on the same base as the application's style when that is one, else on
    // the application style's key: for a widget that needs a proxy of its own.
    static QStyle *comme_l_application();

    // The focus colour (dark blue, readable on the window's grey and on the gradient's blue).
    static const QColor &couleur_focus();
    // The width of the focus mark, in pixels before the screen's scale.
    static constexpr int epaisseur_focus = 2;
    // The style-sheet rule that gives `selecteurs` (e.g. "QPushButton") the focus colour as
    // border colour while focused, without the dotted inner rectangle.
    static QString regle_focus(const QString &selecteurs);
    // A style sheet of bare declarations (for the widget and its children, as Qt reads them)
    // with the focus rule for `selecteurs` after them.
    static QString feuille_avec_focus(const QString &declarations, const QString &selecteurs);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *peintre,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *peintre,
        const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex *option, QPainter *peintre,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metrique, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QString m_cle;
};
