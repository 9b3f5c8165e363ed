#pragma once

#include "runtime/win32/com_pointer.h"
#include "runtime/win32/picture_transfer.h"

#include "runtime/core/file_path.h"

#include <objidl.h>

namespace qqam {

// What a drop of the picture offers its target: the PNG file `file`, where
// there is one, for a file manager (CF_HDROP), and the picture itself for an
// image or chat program (CF_DIB and "PNG").
ComPointer<IDataObject> pictureDataObject(const PictureFiles& picture, const FilePath& file);

enum class DragOutcome { Dropped, Cancelled, Failed };

// Drags the picture with the system's drag and drop until the mouse button
// is released (a drop) or Escape is pressed; called with a button held down.
DragOutcome dragPicture(const PictureFiles& picture, const FilePath& file);

} // namespace qqam
