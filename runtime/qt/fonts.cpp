#include "runtime/qt/fonts.h"

#include "runtime/qt/gb18030.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace qqam {
namespace {

constexpr int kDefaultPixelSize = 12;
// Up to this size text is drawn in whole pixels, as the windows were laid
// out to look; the Song face carries bitmap strikes from 11 to 16 pixels,
// which are then used. Larger text stays smooth.
constexpr int kLargestCrispPixelSize = 16;

void setSharpness(QFont& font)
{
    const bool crisp = font.pixelSize() > 0 && font.pixelSize() <= kLargestCrispPixelSize;
    font.setStyleStrategy(crisp ? QFont::NoAntialias : QFont::PreferDefault);
    // Qt drops hinting on a scaled screen, which would move the avatars'
    // glyphs by a pixel there; the desktop's usual light hinting everywhere
    // keeps a saved avatar the same at every scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
}

} // namespace

void installFontSubstitutions()
{
    // 楷体_GB2312 and 宋体
    QFont::insertSubstitutions(QString::fromUtf8("楷体_GB2312"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"), QString::fromUtf8("楷体")});
    QFont::insertSubstitutions(QString::fromUtf8("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun")});
}

QFont windowDefaultFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QString::fromUtf8("宋体"), font.family()});
    font.setPixelSize(kDefaultPixelSize);
    setSharpness(font);
    return font;
}

QFont toQFont(const LogFont& font)
{
    QFont result;
    const Text face = font.faceName.substr(0, font.faceName.find('\0'));
    result.setFamilies({fromGb18030(face)});
    if (font.height != 0)
        result.setPixelSize(std::abs(font.height));
    if (font.weight != 0)
        result.setWeight(QFont::Weight(font.weight));
    result.setItalic(font.italic != 0);
    result.setUnderline(font.underline != 0);
    result.setStrikeOut(font.strikeOut != 0);
    setSharpness(result);
    return result;
}

void applyFont(QWidget& widget, const std::optional<LogFont>& font)
{
    if (font)
        widget.setFont(toQFont(*font));
}

} // namespace qqam
