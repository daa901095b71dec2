/*
 * Corvanta: serial ports by number, for the keyboard service, the configuration program and any
 * host program, and a link to electronic cash registers on those ports.
 *
 * Conventions of every export:
 * - Every argument is a 32-bit value. A port number, and every other argument read as a 16-bit
 *   integer, is the signed low 16 bits of that value; the upper 16 bits are ignored, whatever they
 *   hold. A character argument is the low 8 bits.
 * - Ports are numbered 1 to 20; every other number names no port, and a call on it, or on a port
 *   that is not open, does nothing on any line.
 * - Results have the width of their type: 8 bits (uint8_t), 16 bits (int16_t) or 32 bits
 *   (int32_t). A 32-bit result is non-zero when the operation succeeded.
 * - Texts are zero-terminated strings of 8-bit (Windows-1252) characters.
 * - Nothing is thrown, nothing is shown: failures are reported through results alone.
 * - Writes have no time-out, yet a write that the line does not take within the time its bytes
 *   need at the line's speed and a few seconds more gives up and fails: a stalled line never holds
 *   the caller for ever.
 * - The library needs no initialisation. Its state is the table of open ports of this process,
 *   the two activity windows and the cash-register link's refresh window and last accepted
 *   response; a port stays open until ClosePort, or until the process ends, and no other process
 *   can open it meanwhile. A call running on another thread when ClosePort comes ends on the port
 *   it began on.
 * - The host's windows, message boxes and the strings the library hands back are reached through
 *   corvanta_host.h.
 */
#ifndef CORVANTA_CORVANTA_H
#define CORVANTA_CORVANTA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANTA_EXPORT __attribute__((visibility("default")))

/* Opens port with the line settings "baud=%lu parity=%c data=%lu stop=%lu" and reads that return at
 * once. Returns 1 when opened, also when the port was open already (its first settings stay), and 0
 * when not: no such port, settings the device rejects, a missing device or one held by another
 * process. A failed open holds nothing. */
CORVANTA_EXPORT int16_t OpenPort(int32_t port, uint32_t baud, int32_t parity, uint32_t data_bits,
                                 uint32_t stop_bits);

/* Purges and closes an open port. Non-zero when an open port was closed. */
CORVANTA_EXPORT int32_t ClosePort(int32_t port);

/* Read time-outs of an open port: t = 1 makes reads return at once with what has arrived; t = 0
 * makes a read wait for its bytes; any other t gives t ms between bytes and t ms per byte plus
 * 100 * t ms in all. Non-zero when set; a negative t is refused and changes nothing. SgetC and
 * GSgetC never wait, whatever the time-outs. */
CORVANTA_EXPORT int32_t SetTimeout(int32_t port, int32_t t);

/* Discards both queues of an open port. Non-zero when purged. */
CORVANTA_EXPORT int32_t Sflush(int32_t port);

/* The number of bytes waiting in the input queue, 0 when none or the port is not open. */
CORVANTA_EXPORT int16_t Sbuff(int32_t port);

/* The next byte, 0 when none waits; never blocks. Marks the receive activity window first. A zero
 * byte on the line also reads as 0: call Sbuff first to tell them apart. */
CORVANTA_EXPORT uint8_t SgetC(int32_t port);

/* As SgetC, without the activity mark. */
CORVANTA_EXPORT uint8_t GSgetC(int32_t port);

/* Writes one byte. Marks the send activity window first. Non-zero when written. */
CORVANTA_EXPORT int32_t SputC(int32_t port, int32_t ch);

/* As SputC, without the activity mark. */
CORVANTA_EXPORT int32_t GSputC(int32_t port, int32_t ch);

/* Sends one byte ahead of any output still queued. Non-zero when queued. */
CORVANTA_EXPORT int32_t DirectC(int32_t port, int32_t ch);

/* Writes len (16-bit) bytes of data, zero bytes included, in one write; nothing when len <= 0 or
 * data is null. */
CORVANTA_EXPORT void WRiteLen(int32_t port, const char* data, int32_t len);

/* Writes the bytes of a zero-terminated text, without its terminating zero, in one write; nothing
 * for a null text. */
CORVANTA_EXPORT void SputS(int32_t port, const char* text);

/* Writes len (16-bit) bytes of buffer in one write. Non-zero when written; a negative len, or a
 * null buffer with bytes to write, is refused and sends nothing. */
CORVANTA_EXPORT int32_t SputLS(int32_t port, const char* buffer, int32_t len);

/* The code of the text's first character (0 for an empty or null text). */
CORVANTA_EXPORT uint8_t Conv2Byte(const char* text);

/* Raises (on = 1) or lowers (on = 0) DTR; any other value does nothing. Non-zero when done. */
CORVANTA_EXPORT int32_t SetDTR(int32_t port, int32_t on);

/* Raises (on = 1) or lowers (on = 0) RTS; any other value does nothing. Non-zero when done. */
CORVANTA_EXPORT int32_t SetRTS(int32_t port, int32_t on);

/* Makes the port act as if an XON (SetXON) or an XOFF (SetXOFF) had been received: output goes on
 * or stops. Non-zero when done. */
CORVANTA_EXPORT int32_t SetXON(int32_t port);
CORVANTA_EXPORT int32_t SetXOFF(int32_t port);

/* 1 when the clear-to-send, data-set-ready or carrier-detect line is on, else 0. */
CORVANTA_EXPORT int16_t GetCTS(int32_t port);
CORVANTA_EXPORT int16_t GetDSR(int32_t port);
CORVANTA_EXPORT int16_t GetDCD(int32_t port);

/* Posts the hot-key message of Ctrl+Alt+Del (0x0312, 0, 0x002E0003) to all top-level windows of
 * the host. Non-zero when posted. */
CORVANTA_EXPORT int32_t SendCtrlAltDel(void);

/*
 * The cash-register link. A transaction on an open port wakes the register (CAN CAN CAN, ENQ,
 * ACK expected; three tries), sends the command as STX, the command's bytes unchanged, two check
 * digits ("%02d" of the bytes' sum modulo 256, modulo 100), ETX (three sends until ACK), then
 * takes the register's response STX status/flags/third/[data/]check digits ETX, answers a good one
 * with ACK and a bad one with NAK (the register sends it again; three bad ones end it).
 *
 * Its result (EcrResultCode) is the register's status (0 to 255) from the accepted response, or
 *   101  the register did not answer ENQ with ACK in three tries (a wrong byte shows the box
 *        "\n---->Expected: 06, Received: 15", caption "error", for each try),
 *   102  the register did not acknowledge the frame in three sends,
 *   103  no response started: 2000 ms without a byte, or 5 s of bytes without an STX (also when
 *        the library could not run the call at all),
 *   104  three responses in a row were bad: 2000 ms of silence inside one, one longer than 299
 *        bytes between STX and ETX, wrong check digits or a field that is not hexadecimal.
 * A register status of 0x65 to 0x68 reads the same as these.
 *
 * While it waits, the link sets the text of the refresh window (GetRefreshHandler) to "REF" about
 * once a millisecond. A call blocks its thread until it ends: up to 3 x 4000 ms when the register
 * does not answer ENQ. Calls on different ports run at once from different threads; calls on one
 * port wait for each other. A port that is not open answers nothing: its calls end in 101.
 * A null command text reads as the empty command.
 */

/* Runs the transaction. 16-bit EcrResultCode. */
CORVANTA_EXPORT int16_t ZeltEcrProg(int32_t port, const char* command);

/* As ZeltEcrProg; the response's data are dropped. */
CORVANTA_EXPORT int16_t ZeltEcrProgNew(int32_t port, const char* command);

/* As ZeltEcrProg, and *response receives the response's data as a new string of the library
 * (corvanta_host.h: CorvantaStringLength, CorvantaFreeString), their bytes unchanged; the empty
 * string when the transaction failed (101 to 104). What *response held before (null or a string of
 * the library) is freed. A null response pointer drops the data. */
CORVANTA_EXPORT int16_t ZeltEcrProgNewTpz(int32_t port, const char* command, char** response);

/* As ZeltEcrProgNewTpz, with the EcrResultCode sign-extended to 32 bits. */
CORVANTA_EXPORT int32_t GetPacket(int32_t port, const char* command, char** response);

/* Queries the register's state with "?/" and gives 0 for no flag, else by the lowest set flag bit:
 * bit 0 gives 1, bit 1 2, bit 2 3, bit 3 4, bit 4 5, bit 6 6; bits 5 and 7 alone give 0. When the
 * query fails, the flags of the last response that any transaction accepted are mapped (0 before
 * the first): a stale answer cannot be told from a fresh one. 16-bit. */
CORVANTA_EXPORT int16_t StatusEcr(int32_t port);

/* Sets the refresh window (a host window handle; 0 for none) and returns it unchanged. */
CORVANTA_EXPORT int32_t GetRefreshHandler(int32_t window);

/* Uploads a one-bit BMP file (bits passed unchanged, no palette) into the register's bitmap store
 * number (0 to 7). Mode 0 sends each row as "$/number/width/height/row/HEX/" (rows counted from 1;
 * width and height 1 to 256); any other mode sends "B/number/width/height/mode/", then "$/HEX/"
 * a row, then "E/" (width and height 1 to 512). The width must be a multiple of 8; rows go top row
 * first, width / 8 bytes each as upper-case hexadecimal. count_window gets the number of rows,
 * row_window the row (from 0): before its command in mode 0, after the register accepted it in
 * the other modes. Another upload or transaction on the port waits until this one ends.
 * 32-bit result: 0 when done, or when a check failed with a message box (bitmap number, a file
 * that is missing, not a regular file or too short, a size out of range); 101 when the file is
 * not one bit per pixel; else the first non-zero EcrResultCode of a row (in the header/rows/end
 * form, of the end command), sign-extended. The boxes about the file have the text "\xC5rror"
 * (Windows-1253) and the detail as their caption. Rows sent stay sent. */
CORVANTA_EXPORT int32_t PutBmp(int32_t port, int32_t number, const char* path, int32_t row_window,
                               int32_t count_window, int32_t mode);

/*
 * Slots and poll threads. A host attaches up to eight cash-register ports, each in a slot 1 to 8
 * with two enable flags (the slot is active while both are non-zero) and a protocol plug-in
 * (corvanta_plugin.h) whose handler poll threads call with the slot's port whenever bytes wait on
 * it. Order: SetActivitePort for each slot; ProcStatus(1, mode); then createThr once (mode 0: one
 * main poll thread for all slots) or createThrTH once a slot (mode 1: one thread a slot); to stop,
 * ProcStatus(0, mode). A poll thread turns about once a millisecond while it has nothing to do,
 * blocked on its ports (a byte wakes it at once), and sets the text of word 9 of its window set
 * to "1" at every turn. A thread started before a stop never turns after it. None of these calls
 * waits for a poll thread, so a host may make them on the thread that handles its window texts,
 * and a handler may make them too; a new thread instead waits, before its first turn, until the
 * threads of earlier runs that served its slots have ended, so no slot is served by two threads
 * at once.
 *
 * Window sets: nine sets of twelve host windows, set 0 the main poll thread's, sets 1 to 8 the
 * slots'. Words 0 to 6 take a view's texts, word 7 its kind text, word 9 the heartbeat, words 10
 * and 11 a look-up's text and code; word 8 is not used. Look-ups and views report to set 0 in mode
 * 0 and to the set of the slot they name in mode 1 (nothing for a slot outside 0 to 8).
 */

/* Configures a slot (1 to 8). A protocol index (0 to 49) that a slot has loaded gives this slot
 * that slot's plug-in, whatever this slot's flags say. Otherwise, when both flags are non-zero,
 * the plug-in (a path, or a bare name found by the ordinary library search) is loaded, its PROTCMD
 * called with the library's handle, and the index is this slot's; a plug-in that cannot be loaded
 * or lacks PROTCMD or the handler is not used: the index stays free, the slot has no handler and
 * a line on standard error says why. Port and flags are stored in every case; the name is not
 * used. A slot or index out of range changes nothing. Plug-ins are never unloaded. */
CORVANTA_EXPORT void SetActivitePort(int32_t slot, int32_t port, int32_t enable1, int32_t enable2,
                                     const char* name, const char* plugin, const char* handler,
                                     int32_t protocol_index);

/* Sets the thread mode (8-bit) and the run flag (16-bit). With run non-zero returns 0 (the table
 * reader needs no initialisation). With run 0 the poll threads stop within a turn (plus the
 * handler call under way) and their handles are closed: in mode 1 each enabled slot's, else the
 * main thread's; returns the result of the last close, non-zero when it closed a handle. 16-bit. */
CORVANTA_EXPORT int16_t ProcStatus(int32_t run, int32_t mode);

/* Sets the database folder (the tables are "<folder>PLUS" and "<folder>CLIENTS", so end it with
 * "/"), window set 0 (w0 to w11) and the activity windows (rx for SgetC, tx for SputC), then
 * starts the main poll thread, unless a poll thread of this run still runs, and returns at once.
 * Returns the main thread's handle (a non-zero number), 0 when none was started; a thread that
 * cannot be created shows the box "Error creating READ thread". A thread started while the run
 * flag is 0 ends at once. */
CORVANTA_EXPORT int32_t createThr(const char* folder, int32_t w0, int32_t w1, int32_t w2,
                                  int32_t w3, int32_t w4, int32_t w5, int32_t w6, int32_t w7,
                                  int32_t w8, int32_t w9, int32_t w10, int32_t w11, int32_t rx,
                                  int32_t tx);

/* As createThr for one slot: window set [slot] (0 to 8), then, for an enabled slot 1 to 8, its
 * own poll thread, unless the main thread or the slot's thread of this run still runs. Slot 8's
 * thread serves whatever its flags say later. Returns the slot's thread handle: the old one (0
 * when none) for a slot that is not enabled, 0 for a slot outside 1 to 8; a slot outside 0 to 8
 * changes nothing. The failure box has the caption "Error". */
CORVANTA_EXPORT int32_t createThrTH(const char* folder, int32_t w0, int32_t w1, int32_t w2,
                                    int32_t w3, int32_t w4, int32_t w5, int32_t w6, int32_t w7,
                                    int32_t w8, int32_t w9, int32_t w10, int32_t w11, int32_t rx,
                                    int32_t tx, int32_t slot);

/*
 * Item and customer look-ups in the tables "<folder>PLUS" and "<folder>CLIENTS": each an xBase
 * table (.dbf: dBase III, FoxPro or Visual FoxPro) with its FoxPro compound index (.cdx) of the
 * same name, names matched without case, searched through the tag TAGCODE (keys compared byte by
 * byte) and opened read-only for the one call. A table or index that cannot be opened shows the
 * box "Αδυναμία Ανοίγματος Αρχείου Ειδών." (caption "Λάθος", Windows-1253) and the call returns 0.
 * Records marked deleted are passed over. Null outputs are left out.
 */

/* Looks an item up by barcode (up to 19 characters). Its first two characters pick the kind: a
 * price prefix (ReceiveBarcodePrc) gives 1, a weight prefix (ReceiveBarcodeZyg) 2, else 0; plus 4
 * when IncludeChkDigit is set and 100 when IncludeID is. The key: the barcode, its end's white
 * space cut (kinds 0, 4, 100, 104), or its characters 2 to 6 (1, 2, 5, 6) or 0 to 6 (101, 102, 105,
 * 106). The item is the first record whose key begins with it and whose PLUCODE, white space cut,
 * is as long as the barcode. Then: plu_code (16 bytes) its code, descr (40) its DESCR with "/" as
 * "-", *vat its VAT, *disc its DISC, *price MARKUP when above 0 else PRICE (kinds 0, 4, 100, 104),
 * the barcode's characters 7 to 11 as a number (1, 101), that times 0.01 (5, 105), or PRICE times
 * that times 0.001 (2, 6, 102, 106); words 10 and 11 of the reporting set show the description and
 * the code. Returns 1 when found, else 0, plu_code then holding the first candidate's code when
 * there was one. 16-bit. */
CORVANTA_EXPORT int16_t GetPLU(const char* barcode, char* plu_code, char* descr, int16_t* vat,
                               double* price, double* disc, int32_t slot);

/* Looks a customer up by code: the record whose key equals the code, trailing blanks aside (an
 * empty code finds nobody). Then name (80 bytes) its DESCR, comments (96) its COMMENTS, *disc its
 * DISC, *bonus and *bonus_max its BONUS and BONUSMAX. Found or not, word 10 of the reporting set
 * shows the slot number and word 11 the code. 1 when found, else 0. 16-bit. */
CORVANTA_EXPORT int16_t GetCLIENT(const char* code, char* name, char* comments, double* disc,
                                  int32_t* bonus, int32_t* bonus_max, int32_t slot);

/* Sets entry index (0 to 15; another index changes nothing) of the price (Prc) or weight (Zyg)
 * prefix table: to the prefix text's leading number when it is 10 to 99, else to "no prefix". An
 * entry never set matches nothing. */
CORVANTA_EXPORT void ReceiveBarcodePrc(const char* prefix, int32_t index);
CORVANTA_EXPORT void ReceiveBarcodeZyg(const char* prefix, int32_t index);

/* Store the flag (16-bit) and return it. */
CORVANTA_EXPORT int16_t IncludeChkDigit(int32_t flag);
CORVANTA_EXPORT int16_t IncludeID(int32_t flag);

/* The text's length plus one (1 for null); nothing else reads it. */
CORVANTA_EXPORT int32_t ChangeClient(const char* text);

/*
 * Host views: the texts go to words 0, 1, ... of a window set, then word 7 gets the view's kind
 * text, ending in 2 and in 1 by turns over every view of every set (the first after load ends in
 * 2), so that the host sees a new view even when its texts repeat. In mode 1 the slot text (its
 * leading number) names the set, and a number outside 0 to 8 writes nothing; in mode 0 it is set
 * 0. Null texts show as empty ones. Non-zero when word 7's text reached a registered sink.
 */

/* Seven texts, the 6th naming the slot; kind "DPT2" / "DPT1". */
CORVANTA_EXPORT int32_t SendDptSaleView(const char* t1, const char* t2, const char* t3,
                                        const char* t4, const char* t5, const char* t6,
                                        const char* t7);
/* Seven texts, the 6th naming the slot; kind "PLU2" / "PLU1". */
CORVANTA_EXPORT int32_t SendPluSaleView(const char* t1, const char* t2, const char* t3,
                                        const char* t4, const char* t5, const char* t6,
                                        const char* t7);
/* Seven texts, the 4th naming the slot; kind "DMT2" / "DMT1". */
CORVANTA_EXPORT int32_t DMView(const char* t1, const char* t2, const char* t3, const char* t4,
                               const char* t5, const char* t6, const char* t7);
/* Four texts, the 4th naming the slot; kind "PAY2" / "PAY1". */
CORVANTA_EXPORT int32_t PaymentView(const char* t1, const char* t2, const char* t3, const char* t4);
/* Five texts, the 4th naming the slot; kind "CLS2" / "CLS1". */
CORVANTA_EXPORT int32_t TransCloseView(const char* t1, const char* t2, const char* t3,
                                       const char* t4, const char* t5);

#ifdef __cplusplus
}
#endif

#endif
