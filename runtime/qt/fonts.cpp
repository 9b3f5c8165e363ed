#include "runtime/qt/fonts.h"

#include "runtime/core/font_faces.h"
#include "runtime/qt/gb18030.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace qqam {
namespace {

QString toQString(std::u16string_view name) { return QStringView(name.data(), qsizetype(name.size())).toString(); }

// `height` as described, which the font's pixel size follows.
void setSharpness(QFont& font, std::int32_t height)
{
    font.setStyleStrategy(drawnInWholePixels(height) ? QFont::NoAntialias : QFont::PreferDefault);
    // Qt drops hinting on a scaled screen, which would move the avatars'
    // glyphs by a pixel there; the desktop's usual light hinting everywhere
    // keeps a saved avatar the same at every scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
}

} // namespace

void installFontSubstitutions()
{
    for (const FaceSubstitutes& substitutes : kFaceSubstitutes) {
        QStringList faces{toQString(substitutes.freeFace)};
        for (const std::u16string_view name : substitutes.otherNames)
            faces.append(toQString(name));
        QFont::insertSubstitutions(fromGb18030(substitutes.face), faces);
    }
}

QFont windowDefaultFont()
{
    QFont font = QApplication::font();
    font.setFamilies({fromGb18030(kWindowDefaultFont.faceName), font.family()});
    font.setPixelSize(std::abs(kWindowDefaultFont.height));
    setSharpness(font, kWindowDefaultFont.height);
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
    setSharpness(result, font.height);
    return result;
}

void applyFont(QWidget& widget, const std::optional<LogFont>& font)
{
    if (font)
        widget.setFont(toQFont(*font));
}

} // namespace qqam
