#include "runtime/qt/fonts.h"

#include "runtime/qt/gb18030.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace qqam {

void installFontSubstitutions()
{
    // 楷体_GB2312 and 宋体
    QFont::insertSubstitutions(QString::fromUtf8("楷体_GB2312"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"), QString::fromUtf8("楷体")});
    QFont::insertSubstitutions(QString::fromUtf8("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun")});
}

void useInterfaceFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QString::fromUtf8("宋体"), font.family()});
    font.setPixelSize(12);
    QApplication::setFont(font);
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
    return result;
}

void applyFont(QWidget& widget, const std::optional<LogFont>& font)
{
    if (font)
        widget.setFont(toQFont(*font));
}

} // namespace qqam
