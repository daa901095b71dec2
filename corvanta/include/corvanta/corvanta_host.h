/*
 * Host hooks of Corvanta: how the library reaches the windows of the program that loaded it. The
 * library sets window texts (activity marks) and posts window messages; a host that wants them
 * registers a sink, and with no sink they go nowhere, as for a window handle of 0.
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

/* Registers the sinks; a null function removes the sink. Set them before the library is used from
 * more than one thread. */
CORVANTA_EXPORT void CorvantaSetWindowTextSink(CorvantaWindowTextSink sink, void* context);
CORVANTA_EXPORT void CorvantaSetPostMessageSink(CorvantaPostMessageSink sink, void* context);

#ifdef __cplusplus
}
#endif

#endif
