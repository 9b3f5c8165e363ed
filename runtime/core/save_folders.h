#pragma once

#include "model/model.h"

#include <functional>
#include <string>

// The folder every dialog of a run proposes for a save.
namespace qqam {

// The folder part of a GB18030 path, without its last separator unless that
// is the root; empty for a bare name. A separator is '/', and also the
// system's own where it has another; a byte that only looks like one inside
// a two- or four-byte character is no separator.
std::string folderOf(Text path);

// The folder the user last saved into with success in this run, through any
// dialog; before the first such save, the person's pictures folder, which
// the platform finds. A save that failed leaves the proposal as it was, so a
// folder that takes no files is not proposed again.
class SaveFolders {
public:
    using FindPictures = std::function<std::string()>;

    explicit SaveFolders(FindPictures pictures) : pictures_(std::move(pictures)) {}

    // GB18030, as the runtime's texts are.
    std::string toPropose() const { return last_.empty() ? pictures_() : last_; }
    // After (fileName), as the user chose it, was written.
    void saved(Text fileName);

private:
    FindPictures pictures_;
    std::string last_;
};

} // namespace qqam
