ardour {
	["type"]    = "dsp",
	name        = "Zorbanel Test Probe",
	category    = "Utility",
	license     = "MIT",
	author      = "Brindlecap",
	description = [[Passes MIDI and audio through unchanged and notes, in the session's own sample
count, each MIDI message and each start of sound after silence, the loudest sample of any
channel and how many samples lie beyond full scale or are no number. The Ardour tests read the
notes from the probe's shared memory.]]
}

-- The shared memory: the number of entries, the loudest sample in millionths, the number of
-- samples beyond full scale or not a number, then up to `capacity` entries of five integers:
-- kind, sample, then the MIDI bytes.
local header, capacity = 3, 512
local midi_message, sound_start = 1, 2
-- Samples of silence after which sound counts as starting again (50 ms at 48 kHz).
local silence_before_start = 2400

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
	self:shmem ():allocate (header + capacity * 5)
	self:shmem ():clear ()
end

local quiet = silence_before_start

function dsp_run (ins, outs, n_samples)
	local entries = self:shmem ():to_int (0):array ()
	-- The transport's sample at the start of this cycle.
	local cycle_start = Session:transport_sample ()

	local function note (kind, sample, bytes)
		local count = entries[1]
		if count < capacity then
			local at = header + count * 5
			entries[at + 1] = kind
			entries[at + 2] = sample
			entries[at + 3] = bytes[1] or 0
			entries[at + 4] = bytes[2] or 0
			entries[at + 5] = bytes[3] or 0
			entries[1] = count + 1
		end
	end

	for i, event in ipairs (midiin) do
		note (midi_message, cycle_start + event.time - 1, event.data)
		midiout[i] = event
	end

	for c = 1, #ins do
		if ins[c] ~= outs[c] then
			ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples)
		end
		local peak = math.min (ARDOUR.DSP.compute_peak (ins[c], n_samples, 0) * 1e6, 2 ^ 31 - 1)
		entries[2] = math.max (entries[2], math.floor (peak))
		-- The peak passes a NaN by; each sample is looked at for those.
		local samples = ins[c]:array ()
		for i = 1, n_samples do
			local s = samples[i]
			if s ~= s or s > 1 or s < -1 then
				entries[3] = entries[3] + 1
			end
		end
	end

	if #ins > 0 then
		local samples = ins[1]:array ()
		for i = 1, n_samples do
			if samples[i] ~= 0 then
				if quiet >= silence_before_start then
					note (sound_start, cycle_start + i - 1, {})
				end
				quiet = 0
			else
				quiet = quiet + 1
			end
		end
	end
end
