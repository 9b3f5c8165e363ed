#pragma once

#include "model/model.h"
#include "runtime/core/services.h"

#include <optional>
#include <string>

namespace qqam {

// What a common dialog holds between showings, whatever shows it: its
// described settings, the name it proposes and the file the user chose.
class DialogSettings {
public:
    explicit DialogSettings(const CommonDialogFields& fields);

    std::optional<Value> read(int number) const;
    void write(int number, const Value& value);

    const CommonDialogFields& fields() const { return fields_; }
    // Only open and save dialogs can be shown.
    bool showable() const;
    Text proposal() const { return proposal_; }
    // The file name holds the user's choice of this showing and nothing else,
    // so a cancelled dialog leads to no write anywhere; the next showing
    // still proposes the last name.
    void beginShowing() { fileName_.clear(); }
    void chose(std::string path) { proposal_ = fileName_ = std::move(path); }
    bool hasChoice() const { return !fileName_.empty(); }

private:
    CommonDialogFields fields_;
    std::string fileName_;
    std::string proposal_;
};

} // namespace qqam
