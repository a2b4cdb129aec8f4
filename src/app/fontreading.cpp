// The program's own FT_New_Face. Qt opens every font face it draws with
// through this function of FreeType; the program defines it, so the
// dynamic loader binds Qt's calls here, and each face is read instead of
// mapped (see facereader.h). Only the program does this: the libraries and
// the tests keep FreeType's own.
#include "app/facereader.h"

FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index,
                     FT_Face* aface) {
    return m6::open_face_by_reading(library, filepathname, face_index, aface);
}
