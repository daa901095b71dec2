// Where the look-ups find their tables: the database folder that createThr or createThrTH gave,
// followed by "PLUS" (items) and "CLIENTS" (customers), paths of any length.
#pragma once

#include <string>

namespace corvanta {

// A null folder is the empty one: the tables are then looked for in the current folder.
void SetDatabaseFolder(const char* folder);
std::string ItemTablePath();
std::string CustomerTablePath();

// The tag that both look-ups search.
inline constexpr const char* kCodeTag = "TAGCODE";

// The box of a table that cannot be opened: "Αδυναμία Ανοίγματος Αρχείου Ειδών." with the
// caption "Λάθος", in Windows-1253.
void ShowTableNotOpenedBox();

}  // namespace corvanta
