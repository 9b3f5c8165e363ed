/*
 * Declares the event handlers of both editors; the signatures must stay equal to those in
 * bound_handlers.h.
 */
#pragma once

namespace qqam {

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
