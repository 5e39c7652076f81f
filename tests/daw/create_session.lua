-- Creates the session: "Walk", a MIDI track made with Ardour's defaults (strict I/O) with the
-- plug-in on it and its audio going to the master bus. Reports what Ardour made of the plug-in
-- and what its controls read of the plug-in's parameters on the new instance, sets the given
-- control values and saves.
--
-- arg: report file, session folder, session name, plug-in type (LV2 or VST3), plug-in id,
--      then "label=value" for each control value to set.

local report_path, folder, name, plugin_type, plugin_id = arg[1], arg[2], arg[3], arg[4], arg[5]
dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
open_report (report_path)

-- Connections are made below, not by Ardour's auto-connect thread, which would race them.
ARDOUR.config ():set_output_auto_connect (0)

Session = create_session (folder, name, 48000)
assert (Session, "the session could not be created")

-- Every handle on the session's objects lives in here, so that none outlives the session (see
-- close_session).
local function create ()
	local midi = ARDOUR.DataType ("midi")
	local no_instrument = ARDOUR.LuaAPI.new_plugin_info ("-none-", ARDOUR.PluginType.LV2)
	local walk = Session:new_midi_track (ARDOUR.ChanCount (midi, 1), ARDOUR.ChanCount (midi, 1), true,
		no_instrument, nil, nil, 1, "Walk", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front ()

	local plugin = ARDOUR.LuaAPI.new_plugin (Session, plugin_id, ARDOUR.PluginType[plugin_type], "")
	assert (not plugin:isnil (), "Ardour does not know the plug-in " .. plugin_id)
	assert (walk:add_processor_by_index (plugin, 0, nil, true) == 0, "the plug-in could not be added")

	local insert = plugin:to_insert ()
	report ("strict-io", tostring (walk:strict_io ()))
	report ("plugin-outputs", insert:output_streams ():n_audio (), insert:output_streams ():n_midi ())
	report ("track-outputs", walk:n_outputs ():n_audio (), walk:n_outputs ():n_midi ())

	report_controls (plugin, "new-instance")
	for i = 6, #arg do
		local label, value = arg[i]:match ("^(.-)=(.*)$")
		control_named (plugin, label):set_value (tonumber (value), PBD.GroupControlDisposition.NoGroup)
	end
	-- The plug-in takes a new value in its next cycles; the saved state must hold it.
	wait_for_cycles (4)
	report_controls (plugin, "set")

	local master = Session:master_out ()
	for c = 0, walk:n_outputs ():n_audio () - 1 do
		assert (walk:output ():connect (walk:output ():audio (c), master:input ():audio (c):name (), nil) == 0)
	end

	Session:save_state ("", false, false, false, false, false)
end

create ()
close_session ()
