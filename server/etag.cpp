/*
 * Makes entity tags from a hash and looks for them in the header a client sends back. strongEtag
 * yields 32 hex digits in quotes; noneMatchNames walks the list and compares, treating weak and
 * strong forms of a tag as equal.
 */
#include "server/etag.h"

#include <QCryptographicHash>
#include <ranges>

namespace qqam::server {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view withoutWeakMark(std::string_view tag) { return tag.starts_with("W/") ? tag.substr(2) : tag; }

} // namespace

std::string strongEtag(std::string_view content)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(QQAM_VERSION));
    // The line break keeps version and content apart, so "1.1" with "2" does not hash like "1.12"
    // with nothing.
    hash.addData(QByteArrayView("\n"));
    hash.addData(QByteArrayView(content.data(), qsizetype(content.size())));
    // 128 bits are more than any cache will ever hold tags for.
    return '"' + hash.result().left(16).toHex().toStdString() + '"';
}

bool noneMatchNames(std::string_view header, std::string_view etag)
{
    if (trimmed(header) == "*")
        return true;
    for (const auto part : header | std::views::split(',')) {
        const std::string_view tag = trimmed(std::string_view(part.begin(), part.end()));
        // W/"ab" and "ab" match; the quotes take part in the comparison.
        if (withoutWeakMark(tag) == withoutWeakMark(etag))
            return true;
    }
    return false;
}

} // namespace qqam::server
