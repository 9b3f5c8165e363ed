/*
 * Declares the start window's three handlers, with the same signatures as in bound_handlers.h.
 */
#pragma once

namespace qqam {

void OnStartWindowCreated();
void OnStartHeartClicked();
void OnStartTextClicked();

} // namespace qqam
