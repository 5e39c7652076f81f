ardour {
	["type"]    = "dsp",
	name        = "Zorbanel Test Fault",
	category    = "Utility",
	license     = "MIT",
	author      = "Brindlecap",
	description = [[A stand-in for a faulty plug-in, with Zorbanel's controls: passes MIDI through
and, from its first note on, sends samples beyond full scale. The Ardour tests put it where
Zorbanel goes to show that a fault in the plug-in's output fails the run at once.]]
}

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 2 } }
end

function dsp_params ()
	return {
		{ ["type"] = "input", name = "Transpose", min = -24, max = 24, default = 0, integer = true },
		{ ["type"] = "input", name = "Auto Walk Speed", min = 0, max = 5, default = 3, integer = true },
		{ ["type"] = "input", name = "Auto Walk Unit", min = 0, max = 2, default = 0, integer = true },
		{ ["type"] = "input", name = "Auto Walk", min = 0, max = 1, default = 0, toggled = true },
		{ ["type"] = "input", name = "Synth Lead Mode", min = 0, max = 1, default = 0, toggled = true },
		{ ["type"] = "input", name = "Mod Wheel to Velocity", min = 0, max = 1, default = 0, toggled = true },
	}
end

local sounding = false

function dsp_run (ins, outs, n_samples)
	for i, event in ipairs (midiin) do
		midiout[i] = event
		sounding = true
	end
	for c = 1, #outs do
		ARDOUR.DSP.memset (outs[c], sounding and 2 or 0, n_samples)
	end
end
