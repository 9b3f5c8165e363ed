/*
 * Hands out both export targets from a static array, which outlives the call.
 */
#include "forms/avatars.h"

namespace qqam {

Avatars programAvatars()
{
    static constexpr ExportTarget kAvatars[] = {kHeartAvatar, kTextAvatar};
    return kAvatars;
}

} // namespace qqam
