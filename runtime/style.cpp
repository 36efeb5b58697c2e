#include "runtime/style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace rt {

namespace {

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
};

} // namespace

void installer_style() { QApplication::setStyle(new StyleProgrammes); }

bool legendesSurPlusieursLignes() { return dynamic_cast<const StyleProgrammes*>(QApplication::style()) != nullptr; }

} // namespace rt
