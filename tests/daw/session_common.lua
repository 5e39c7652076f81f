-- Shared by the session scripts: their report file, the plug-in's controls as Ardour reads them,
-- and waiting for the engine.

-- The report goes to a file, each line written through at once, so that it shows how far a run
-- got: a report that ends with "closing" stopped while the session (and the plug-in in it) was
-- torn down, one that ends with "end" got through it. Lines hold tab-separated fields.
local report_file

function open_report (path)
	report_file = assert (io.open (path, "w"))
	report_file:setvbuf ("line")
end

function report (...)
	report_file:write (table.concat ({ ... }, "\t"), "\n")
end

-- Closes the session, then the report. Lua handles on the session's tracks and plug-ins must be
-- gone first: one collected after the session is freed makes Ardour 7.3 read the freed session
-- (valgrind shows it in the track's destructor), which now and then crashes it as it ends.
function close_session ()
	collectgarbage ()
	collectgarbage ()
	report ("closing")
	Session:close ()
	report ("end")
	report_file:close ()
end

-- The plug-in's parameters, by the label Ardour shows.
local labels = { "Transpose", "Auto Walk Speed", "Auto Walk Unit", "Auto Walk", "Synth Lead Mode", "Mod Wheel to Velocity" }

function control_named (plugin, label)
	local automatable = plugin:to_automatable ()
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		if control:desc ().label == label then
			return control
		end
	end
	error ("Ardour shows no control " .. label)
end

-- "control <when> <label> <value>" for each parameter.
function report_controls (plugin, when)
	for _, label in ipairs (labels) do
		report ("control", when, label, string.format ("%.6f", control_named (plugin, label):get_value ()))
	end
end

-- Waits until the engine has run the given number of cycles since the call.
function wait_for_cycles (cycles)
	local until_sample = AudioEngine:processed_samples () + cycles * Session:get_block_size ()
	while AudioEngine:processed_samples () < until_sample do
		sleep (0.01)
	end
end
