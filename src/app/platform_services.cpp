/*
 * Builds the VerificationServices of the real program as four callables: the disc-ID lookup, the
 * record fetch, the album pass and the cover decoding. The lookup runs inside an abort scope tied
 * to the stop event, and the fetch is handed the event's raw handle, so a set stop event can end
 * either call. Each album pass gets a fresh decoder slot that lives only for that call.
 */
#include "app/platform_services.h"

#include "audio/sv_decoder.h"
#include "covers/cover_decoder.h"
#include "net/abort_on_event.h"
#include "verify/lookup_service.h"
#include "verify/record_fetch.h"
#include "verify/worker_album_pass.h"

VerificationServices platform_verification_services() {
  VerificationServices s;
  s.lookup = [](std::vector<TDLookupItem>& batch, const XEvent& stop) {
    // While `scope` lives, the abort signal follows the stop event, so the lookup can end early
    // when the event is set.
    Kx::abortOnEvent on_stop(stop.get());
    const Kx::abortSignalScope scope(on_stop.signal());
    return lookupDiscIds(batch);
  };
  s.fetch_and_read = [](const std::wstring& identifiers, std::vector<TDTrackCheck>& tracks, bool& network_failure,
                        const XEvent& stop) {
    return fetch_and_read_records(identifiers, tracks, network_failure, stop.get());
  };
  s.run_album_pass = [](const std::vector<TDTrackCheck>& tracks, bool require_two, const XEvent& stop) {
    clSvDecoder slot;  // the worker's own, reused for every file of the album
    return run_album_pass(tracks, require_two, stop, slot);
  };
  s.decode_cover = [](ByteView bytes, int edge) { return decode_cover_thumbnail(bytes, edge); };
  return s;
}
