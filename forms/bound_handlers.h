#pragma once

// The handlers the descriptions bind, by name; handlers/ defines them, above
// the runtime whose services they call.
namespace qqam {

void OnStartWindowCreated();
void OnStartHeartClicked();
void OnStartTextClicked();

void OnHeartWindowCreated();
void OnHeartColourChanged();
void OnHeartContentChanged();
void OnHeartSaveClicked();
void OnHeartForumClicked();

void OnTextContentChanged();
void OnTextBackColourChanged();
void OnTextForeColourChanged();
void OnTextSaveClicked();
void OnTextForumClicked();

} // namespace qqam
