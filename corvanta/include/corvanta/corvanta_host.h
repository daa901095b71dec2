/*
 * Host hooks of Corvanta: how the library reaches the program that loaded it. The library sets
 * window texts (activity marks, "REF" while the cash-register link waits, bitmap progress), posts
 * window messages and shows message boxes; a host that wants them registers a sink. With no sink,
 * window texts and messages go nowhere, as for a window handle of 0, and a message box becomes one
 * line on standard error. The strings that the library hands back are freed here too, and a host
 * learns here when a port's device has gone, which the serial exports cannot tell.
 */
#ifndef CORVANTA_CORVANTA_HOST_H
#define CORVANTA_CORVANTA_HOST_H

#include <stdint.h>

#include "corvanta/corvanta.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A window of the host, as the host numbers its windows; 0 is no window. */
typedef intptr_t CorvantaWindow;

/* Sets the text of a window; called synchronously, on the thread that made the library call. */
typedef void (*CorvantaWindowTextSink)(void* context, CorvantaWindow window, const char* text);

/* Posts a message; returns non-zero when posted. The window is the broadcast handle (0xFFFF) for a
 * message to all top-level windows. */
typedef int32_t (*CorvantaPostMessageSink)(void* context, CorvantaWindow window, uint32_t message,
                                           uintptr_t wparam, intptr_t lparam);

#define CORVANTA_BROADCAST_WINDOW ((CorvantaWindow)0xFFFF)

/* Port n is the device that the link COMn in the port folder points to, or /dev/ttyS(n-1) when
 * there is no such link. The port folder is the one that the environment variable
 * CORVANTA_PORT_DIR names, else this one. */
#define CORVANTA_DEFAULT_PORT_DIR "/etc/corvanta/ports"

/* Shows a message box with an OK button and waits until the user closes it; called on the thread
 * that made the library call, which waits meanwhile. Text and caption are 8-bit texts in the code
 * page given: 1252 (Windows-1252) or 1253 (Windows-1253, for the Greek "\xC5rror" of the bitmap
 * upload's boxes, whose first letter is a capital Epsilon). */
typedef void (*CorvantaMessageBoxSink)(void* context, const char* text, const char* caption,
                                       uint32_t code_page);

/* Registers the sinks; a null function removes the sink. Each returns once no other thread is
 * inside the sink it replaces, so that the host may then free what that sink's context reaches:
 * poll threads may still be in a turn after ProcStatus stops them. A sink may register sinks
 * itself, as it does not wait for its own call; a sink that waits for the thread that replaces it
 * must stop waiting first. Without a message-box sink, each box is written as one UTF-8 line on
 * standard error, never waiting for a full pipe (the line is dropped instead). */
CORVANTA_EXPORT void CorvantaSetWindowTextSink(CorvantaWindowTextSink sink, void* context);
CORVANTA_EXPORT void CorvantaSetPostMessageSink(CorvantaPostMessageSink sink, void* context);
CORVANTA_EXPORT void CorvantaSetMessageBoxSink(CorvantaMessageBoxSink sink, void* context);

/* A string handed back by the library (the response data of ZeltEcrProgNewTpz and GetPacket): a
 * pointer to its bytes, which may hold zero bytes, with their number as a 32-bit length just
 * before them and a zero byte after them, as an automation string holds 8-bit characters. Null is
 * the empty string too. */
typedef char* CorvantaString;

/* The number of bytes of a string of the library; 0 for null. */
CORVANTA_EXPORT uint32_t CorvantaStringLength(const char* string);

/* Frees a string of the library; nothing for null. */
CORVANTA_EXPORT void CorvantaFreeString(CorvantaString string);

/* 1 once the line of an open port has hung up, else 0: its device went away (a USB adapter pulled)
 * or the other end of a pseudo-terminal closed. Sbuff gives 0 on such a line, SgetC nothing and
 * writes fail, and so they stay, even when the device comes back: close the port and open it
 * again. The hang-up is found by the port's calls (Sbuff, a read, a write); this call asks the
 * device nothing, so it costs no system call and may follow every Sbuff that gives 0. */
CORVANTA_EXPORT int16_t CorvantaPortHungUp(int32_t port);

#ifdef __cplusplus
}
#endif

#endif
