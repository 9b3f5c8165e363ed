#include "server/workshop.h"

#include <QCoreApplication>
#include <algorithm>

namespace qqam::server {

// Qt's raster engine and image conversions split large fills over Qt's
// global pool, except on that pool's own threads: painting there keeps every
// avatar on one processor, which serves many avatars at once best.
Workshop::Workshop(render::AvatarRenderer& renderer, int threads, int bound)
    : renderer_(renderer), pool_(*QThreadPool::globalInstance()), bound_(bound)
{
    pool_.setMaxThreadCount(std::max(threads, 1));
}

Workshop::~Workshop() { pool_.waitForDone(); }

bool Workshop::submit(render::Avatar avatar, render::ImageFormat format, Done done)
{
    if (++inFlight_ > bound_) {
        --inFlight_;
        return false;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, avatar = std::move(avatar), format, done = std::move(done)]() mutable { draw(avatar, format, done); },
        Qt::QueuedConnection);
    return true;
}

void Workshop::draw(const render::Avatar& avatar, render::ImageFormat format, Done& done)
{
    std::optional<render::Drawing> drawing = renderer_.draw(avatar);
    if (!drawing)
        return finish(done, std::nullopt);
    pool_.start([this, drawing = std::move(*drawing), format, done = std::move(done)]() mutable {
        finish(done, render::encode(drawing, format));
    });
}

void Workshop::finish(Done& done, std::optional<std::string> file)
{
    // Counted out first: a client that asks again the moment it has its
    // answer must not find its own finished avatar still holding a place.
    --inFlight_;
    done(std::move(file));
}

} // namespace qqam::server
