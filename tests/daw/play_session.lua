-- Loads the saved session in a new process and reports what Ardour's controls read of the
-- plug-in's parameters after the reload. Then puts a probe before and one after the plug-in,
-- plays from the session start to the given sample, reports what the probes saw, and exports
-- the same range through the master bus. The session is not saved again.
--
-- arg: report file, session folder, session name, last sample, export folder.

local report_path, folder, name, last_sample, export_folder = arg[1], arg[2], arg[3], tonumber (arg[4]), arg[5]
dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
open_report (report_path)

Session = load_session (folder, name)
assert (Session, "the session could not be loaded")

-- Every handle on the session's objects lives in here, so that none outlives the session (see
-- close_session).
local function play ()
	local walk = Session:route_by_name ("Walk"):to_track ()
	local plugin = walk:nth_plugin (0)
	assert (not plugin:isnil (), "the plug-in is not on Walk")
	report_controls (plugin, "reload")

	local function new_probe ()
		local probe = ARDOUR.LuaAPI.new_luaproc (Session, "Zorbanel Test Probe")
		assert (not probe:isnil (), "Ardour does not know the test probe")
		return probe
	end
	local probes = { before = new_probe (), after = new_probe () }
	-- Indices count the processors a user sees: the plug-in is the first, then the fader.
	assert (walk:add_processor_by_index (probes.before, 0, nil, true) == 0)
	assert (walk:add_processor_by_index (probes.after, 2, nil, true) == 0)

	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
	while Session:transport_sample () ~= 0 or Session:transport_rolling () do
		sleep (0.01)
	end
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	while Session:transport_sample () <= last_sample do
		sleep (0.01)
	end
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	while Session:transport_rolling () do
		sleep (0.01)
	end

	-- How far ahead of the transport Ardour runs the track, to line its output up with the others.
	report ("playback-latency", walk:playback_latency (false))

	-- "peak <before|after> <loudest sample in millionths>", "beyond-full-scale <before|after>
	-- <samples beyond full scale or not a number>", then for each entry
	-- "probe <before|after> <kind> <sample> <byte 1> <byte 2> <byte 3>" (see the probe's script).
	for where, probe in pairs (probes) do
		local entries = probe:to_insert ():plugin (0):to_luaproc ():shmem ():to_int (0):array ()
		report ("peak", where, entries[2])
		report ("beyond-full-scale", where, entries[3])
		for i = 0, entries[1] - 1 do
			local at = 3 + i * 5
			report ("probe", where, entries[at + 1], entries[at + 2], entries[at + 3], entries[at + 4], entries[at + 5])
		end
	end

	-- 32-bit float WAV, by the export preset in export/ next to this script.
	local export = Session:simple_export ()
	assert (export:set_preset ("5f0c2a7e-9b1d-4c83-a6f4-2e7d0b9c4a15"), "no export preset")
	export:set_folder (export_folder)
	export:set_range (0, last_sample)
	assert (export:check_outputs (), "nothing to export")
	assert (export:run_export (), "the export failed")
	report ("exported")
end

play ()

close_session ()
