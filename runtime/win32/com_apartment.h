#pragma once

namespace qqam {

// Joins the calling thread to a single-threaded COM apartment, once, until the
// thread ends. Called just before the picture decoder, the file dialogs and
// the shell need COM, so that COM's DLLs stay out of the program's start.
void joinComApartment();

// The same, with OLE's drag and drop and clipboard ready on the thread.
void joinOleApartment();

} // namespace qqam
