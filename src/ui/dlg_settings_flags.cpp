/*
 * Compares the before and after snapshots to decide the restart and clear flags.
 */
#include "ui/dlg_settings_flags.h"

SettingsDialogFlags settings_dialog_flags(const SettingsState& before, const SettingsState& after) {
  const bool rule_changed = before.req_two_or_more != after.req_two_or_more;
  // Only a change from off to on counts, and any nonzero value counts as on.
  const bool decoding_switched_on = before.decode_all == 0 && after.decode_all != 0;
  // With equal folders, changing req_two_or_more from 0 to 1 gives {true, true}, while changing
  // decode_all from 1 to 0 gives {false, false}.
  return {before.watch_folders != after.watch_folders || rule_changed || decoding_switched_on, rule_changed};
}
