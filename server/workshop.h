#pragma once

#include "render/avatar_renderer.h"

#include <QThreadPool>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace qqam::server {

// Where avatars are drawn. The editors' own sizes come from the editors'
// windows, and every other size is laid out there, on the thread of the
// widgets; painting and encoding go to a pool of threads. What is admitted
// and not yet done is bounded: past the bound a new avatar is refused at
// once rather than held.
class Workshop {
public:
    using Done = std::function<void(std::optional<std::string> file)>;

    // Lives on the thread of the widgets, whose event loop must run.
    Workshop(render::AvatarRenderer& renderer, int threads, int bound);
    ~Workshop();

    // From any thread. False, and `done` never called, where the work waiting
    // is at its bound; else `done` gets the file, or nothing where it could
    // not be made, on one of the pool's threads or the widgets' thread.
    bool submit(render::Avatar avatar, render::ImageFormat format, Done done);

    // Avatars admitted and not yet drawn and encoded.
    int inFlight() const { return inFlight_; }

private:
    void draw(const render::Avatar& avatar, render::ImageFormat format, Done& done);
    void finish(Done& done, std::optional<std::string> file);

    render::AvatarRenderer& renderer_;
    QThreadPool& pool_;
    const int bound_;
    std::atomic<int> inFlight_{0};
};

} // namespace qqam::server
