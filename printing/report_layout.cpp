/*
 * Keeps every layout in one list sorted by command and builds the font for a text style. layouts()
 * joins the gate-pass and note lists once and sorts them, and layoutForCommand scans that list.
 * fontFor picks a metric-compatible face with fallbacks and gives it a size in twips.
 */
#include "printing/report_layout.h"

#include <QStringList>

#include <algorithm>

namespace printing {

std::vector<Layout> gatePassLayouts();
std::vector<Layout> noteLayouts();

const std::vector<Layout>& layouts()
{
    static const std::vector<Layout> all = [] {
        std::vector<Layout> v = gatePassLayouts();
        for (Layout& l : noteLayouts())
            v.push_back(std::move(l));
        // After sorting, the list runs in command order, and the linear scan below returns the
        // first layout for a number.
        std::sort(v.begin(), v.end(), [](const Layout& a, const Layout& b) { return a.command < b.command; });
        return v;
    }();
    return all;
}

const Layout* layoutForCommand(int command)
{
    // The static list never changes after it is built, so the returned pointer stays valid.
    for (const Layout& l : layouts())
        if (l.command == command)
            return &l;
    return nullptr;
}

QFont fontFor(const TextStyle& style)
{
    // Letters the metric-compatible face lacks (other scripts) come from the
    // broad-coverage faces the set-up installs.
    QFont f;
    f.setFamilies(QStringList{style.face == Face::ArialNarrow ? QStringLiteral("Liberation Sans Narrow")
                                                              : QStringLiteral("Liberation Sans"),
                              QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
    // Sized in twips: a point is 20 twips.
    f.setPixelSize(qRound(style.points * 20));
    // ArialBlack takes Black weight whatever its bold flag says. Otherwise bold picks Bold or
    // Normal. Example: 8.25 points gives a pixel size of 165, which a painter scaled to twips
    // draws at 8.25 points.
    f.setWeight(style.face == Face::ArialBlack ? QFont::Black : style.bold ? QFont::Bold : QFont::Normal);
    f.setUnderline(style.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace printing
