#pragma once
// What a window is opened as, where one window serves more than one variant: the
// origin of the material a fresh receipt takes in, the gate-pass type a pass is
// issued under. The main window's menu entries name the variant; the window keeps it
// and only shows it in its captions.

#include <QString>
#include <variant>

namespace ui {

enum class Origin { Domestic, Imported };
enum class PassType { Nrgp, Rgp };

// The texts stored for a variant and shown in its captions.
inline QString originText(Origin origin)
{
    return origin == Origin::Imported ? QStringLiteral("IMPORTED") : QStringLiteral("DOMESTIC");
}
inline QString passTypeText(PassType type)
{
    return type == PassType::Rgp ? QStringLiteral("RETURNABLE GATE PASS/CHALLAN")
                                 : QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
}
inline QString passNumberCaption(PassType type)
{
    return type == PassType::Rgp ? QStringLiteral("RGP No.") : QStringLiteral("NRGP No.");
}

// The stock a document search window searches, named on its tab ("&Fresh", "&FOC", "&SRN").
enum class StockKind { Fresh, Foc, Srn };
inline QString stockTabCaption(StockKind stock)
{
    switch (stock) {
    case StockKind::Foc: return QStringLiteral("&FOC");
    case StockKind::Srn: return QStringLiteral("&SRN");
    case StockKind::Fresh: break;
    }
    return QStringLiteral("&Fresh");
}

// No variant (std::monostate), an origin or a gate-pass type.
using WindowVariant = std::variant<std::monostate, Origin, PassType>;

// A window opened as one of its variants. The main window sets the variant each time
// a menu entry naming one opens the window, before it is shown.
class VariantWindow {
public:
    virtual void setVariant(const WindowVariant& variant) = 0;

protected:
    ~VariantWindow() = default;
};

} // namespace ui
