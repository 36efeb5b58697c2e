#include "runtime/style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The factor of the scalings an option button or a check box went through.
const char* const kFacteurMarque = "rt_facteur_marque";

class StyleProgrammes : public QProxyStyle {
public:
    StyleProgrammes() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        setObjectName(QStringLiteral("tavoro"));
    }

    // Every plain caption of a label or a button is drawn here, also under
    // a style sheet.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        if (!(flags & (Qt::TextWordWrap | Qt::TextSingleLine))) {
            // Over several lines only when every line then shows whole: a
            // caption cut at its side is still better than one cut through
            // its letters.
            const QFontMetrics fm = painter->fontMetrics();
            if (fm.boundingRect(rect, flags, text).width() > rect.width()
                && fm.boundingRect(rect, flags | Qt::TextWordWrap, text).height() <= rect.height())
                flags |= Qt::TextWordWrap;
        }
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }

    // The system draws a mark of the same size at every factor: on a
    // small screen it stood taller than the scaled control (the circle cut
    // at its top and bottom) and left the caption less room than the
    // design gave it.
    int pixelMetric(PixelMetric metrique, const QStyleOption* option, const QWidget* widget) const override
    {
        const int valeur = QProxyStyle::pixelMetric(metrique, option, widget);
        switch (metrique) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            if (widget) {
                const double f = widget->property(kFacteurMarque).toDouble();
                if (f > 0 && f < 1)
                    return std::max(1, static_cast<int>(std::floor(valeur * f)));
            }
            break;
        default:
            break;
        }
        return valeur;
    }
};

} // namespace

void installer_style() { QApplication::setStyle(new StyleProgrammes); }

bool legendesSurPlusieursLignes() { return dynamic_cast<const StyleProgrammes*>(QApplication::style()) != nullptr; }

void mettreMarqueAEchelle(QWidget* controle, double facteur)
{
    if (!controle || !(facteur > 0))
        return;
    const QVariant avant = controle->property(kFacteurMarque);
    const double f = (avant.isValid() ? avant.toDouble() : 1.0) * facteur;
    controle->setProperty(kFacteurMarque, f);
    // Its size hint and its drawing follow the new mark.
    controle->updateGeometry();
    controle->update();
}

} // namespace rt
