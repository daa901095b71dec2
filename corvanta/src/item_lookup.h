// GetPLU and GetCLIENT: an item by its barcode in PLUS, a customer by code in CLIENTS.
//
// Each table is opened read-only for the call and closed again, and searched through its tag
// TAGCODE.
#pragma once

#include <cstdint>

namespace corvanta {

// Looks an item up by its barcode: 1 found, 0 not found.
// The barcode is read from its first character that is not white space to its last. Its kind
// picks the key (the whole barcode, the item of a price or weight barcode, or its prefixed item)
// and the price (the item's MARKUP when above 0 else its PRICE, or the barcode's value field).
// The item is the first record whose key begins with the key, that is not deleted, and whose item
// code, its white space cut at both ends, is as long as the barcode. Its code with its end's white
// space cut (16-byte buffer), description with "/" as "-" (40), VAT, price and discount are
// given; its description and code are shown in words 10 and 11 of the reporting set. When none
// is, the code buffer holds the first candidate's code. Where the key is the whole barcode, only
// the keys that are the barcode padded can pass, and the search looks no further. The result is 0
// after the box ShowTableNotOpenedBox when the table or its index cannot be opened. A barcode
// longer than 19 characters is not found. Null outputs are left out.
int16_t LookUpItem(const char* barcode, char* plu_code, char* descr, int16_t* vat, double* price,
                   double* disc, int32_t slot);

// Looks up the customer whose key equals the code, trailing blanks aside.
// It gives the name (80-byte buffer), comments (96), discount, bonus and maximum bonus; an empty
// code finds nobody. Found or not, word 10 of the reporting set shows the slot number and word 11
// the code.
int16_t LookUpCustomer(const char* code, char* name, char* comments, double* disc, int32_t* bonus,
                       int32_t* bonus_max, int32_t slot);

}  // namespace corvanta
