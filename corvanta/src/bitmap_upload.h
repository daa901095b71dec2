// Uploads a one-bit BMP file into one of the register's eight bitmap stores (0 to 7), row by row,
// through cash-register transactions. Mode 0 sends each row as one self-describing command
// "$/number/width/height/row/HEX/"; any other mode opens the upload with "B/number/width/height/
// mode/", sends the rows as "$/HEX/" and closes with "E/". The count window gets the number of rows
// at the start, the row window the number of the row (from 0): before its command in mode 0, once
// the register accepted it in the other modes.
#pragma once

#include <cstdint>

#include "corvanta/corvanta_host.h"

namespace corvanta {

// 0 when the upload finished or a check of the arguments or the file failed (with a message box);
// 101 when the file is not a one-bit bitmap; else the first non-zero result code of a row, or, in
// the header/rows/end form, the end command's. The port is held from the first command to the
// last. A null path names no file.
int32_t UploadBitmap(int16_t port, int16_t number, const char* path, CorvantaWindow row_window,
                     CorvantaWindow count_window, int32_t mode);

}  // namespace corvanta
