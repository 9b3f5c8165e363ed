/*
 * Declares the runtime that fills in RuntimeCore's platform steps with Qt. The core calls the
 * protected overrides, while the public lookups lead from identifiers to the live Qt windows and
 * controls. Its members include the application, when this runtime made it, and things that work
 * only while an application exists.
 */
#pragma once

#include "runtime/core/runtime_core.h"
#include "runtime/qt/active_under_pop_ups.h"
#include "runtime/qt/live_window.h"
#include "runtime/qt/qt_pictures.h"

#include <QTranslator>
#include <memory>
#include <optional>

class QApplication;

namespace qqam {

// The services on Qt Widgets: the runtime core over windows that Qt draws.
class QtRuntime final : public RuntimeCore {
public:
    explicit QtRuntime(Program program, AccessibleTexts texts = {}, Avatars avatars = {});
    ~QtRuntime() override;

    // The open window that (window) names, as RuntimeCore finds it.
    LiveWindow* liveWindow(Identifier window) const;
    LiveControl* liveControl(Identifier window, Identifier control) const;

protected:
    std::unique_ptr<RuntimeWindow> createWindow(const WindowDescription& description, RuntimeWindow* owner,
                                                bool modal, WindowEvents& events) override;
    FileSystem& fileSystem() override;
    FilePath nativeFileName(Text fileName) const override;
    void tellSaveFailure(RuntimeWindow* owner, Text fileName, const WriteResult& result) override;
    bool openWebPage(Text address) override;
    void tellFailure(RuntimeWindow* owner, std::string_view title, std::string_view text) override;
    void useThemedStyle() override;
    void deliverMessages() override;
    void endMessageLoop() override;
    void endPlatform() override;
    PicturePlatform* picturePlatform() override { return &pictures_; }

private:
    // Empty where an application existed before. Declared first so that it is destroyed last,
    // after the members below that rely on it.
    std::unique_ptr<QApplication> ownApplication_;
    QTranslator qtTexts_;
    // Optional because it is made in the constructor's body, once there is an application.
    std::optional<ActiveUnderPopUps> activeUnderPopUps_;
    QtPictures pictures_;
};

} // namespace qqam
