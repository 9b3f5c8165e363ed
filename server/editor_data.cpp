/*
 * Builds the JSON that tells the page about the two editors. The values are read from the window
 * descriptions, the opening avatars and the table of standard colours, so a change there reaches
 * the page without an edit here. Texts kept in GB18030 are converted on the way.
 */
#include "server/editor_data.h"

#include "handlers/forum_address.h"
#include "model/lookup.h"
#include "render/editor_layout.h"
#include "runtime/core/colour_words.h"
#include "runtime/core/standard_colours.h"
#include "runtime/qt/gb18030.h"
#include "server/avatar_query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qqam::server {
namespace {

using render::AvatarKind;

// Gives #rrggbb, without transparency.
QString hex(const QColor& colour) { return colour.name(); }

// "黑色 #000000": the name is what comes before the value.
QJsonObject standardColour(std::uint32_t rgb)
{
    const QString words = fromGb18030(colourInWords(fromRgb(rgb)));
    // The last space, so that a name holding spaces itself stays whole: "黑色 #000000" splits into
    // "黑色" and "#000000".
    const qsizetype space = words.lastIndexOf(' ');
    return {{"name", words.left(space)}, {"value", words.mid(space + 1)}};
}

// The name from the first common dialog among the window's elements, or an empty string if it has
// none.
QString saveFileName(const WindowDescription& window)
{
    for (const ControlDescription& element : window.elements)
        if (const auto* dialog = std::get_if<CommonDialogFields>(&element.own))
            return fromGb18030(dialog->fileName);
    return {};
}

QJsonObject editor(AvatarKind kind)
{
    const render::Avatar opening = render::describedAvatar(kind);
    QJsonObject fields{{"size", opening.size},
                       {"maxLength", kLongestText},
                       {"colour", hex(opening.colour)},
                       {"file", saveFileName(render::descriptionOf(kind))}};
    // A heart gets no background key, just as readAvatarQuery refuses that parameter for it.
    if (kind == AvatarKind::Text)
        fields.insert("background", hex(opening.background));
    return fields;
}

} // namespace

std::string editorData()
{
    QJsonArray colours;
    for (const std::uint32_t rgb : kStandardColours)
        colours.append(standardColour(rgb));
    const QJsonObject data{{"forum", fromGb18030(ForumAddress)},
                           {"colours", colours},
                           {"heart", editor(AvatarKind::Heart)},
                           {"text", editor(AvatarKind::Text)}};
    // Compact puts the document on one line, and toJson writes UTF-8.
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace qqam::server
