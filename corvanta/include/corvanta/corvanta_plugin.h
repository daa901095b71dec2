/*
 * A protocol plug-in of Corvanta's cash-register link: a shared object that a host names to
 * SetActivitePort for a slot, with two entries that the library finds by name in that object.
 *
 * - PROTCMD, called once right after the library loaded the object, on the thread that called
 *   SetActivitePort, with the library's own handle (as dlopen gives it). The plug-in binds the
 *   library's exports through it: dlsym(corvanta, "GSgetC"), dlsym(corvanta, "GetPLU"), ...
 * - The handler, under the name the host gives, called by a poll thread with the slot's port
 *   whenever bytes wait on it, and again at the next turn (about a millisecond on) while bytes
 *   are left waiting. Calls for one slot never overlap; slots that share a plug-in may call it
 *   from several threads at once (one thread a slot).
 *
 * The library keeps the object loaded for the rest of the process. An object that cannot be
 * loaded or lacks an entry is not used, and the library says why in a line on standard error.
 */
#ifndef CORVANTA_CORVANTA_PLUGIN_H
#define CORVANTA_CORVANTA_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANTA_PLUGIN_ENTRY __attribute__((visibility("default")))

/* The two entries as the library calls them; their results are not looked at. */
typedef void (*CorvantaProtocolCommand)(void* corvanta);
typedef void (*CorvantaProtocolHandler)(int32_t port);

/* Defined by the plug-in. */
CORVANTA_PLUGIN_ENTRY void PROTCMD(void* corvanta);

#ifdef __cplusplus
}
#endif

#endif
