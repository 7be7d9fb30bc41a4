"""A JACK client that plays its input back a fixed number of samples later:
the sound's way from the speaker to the microphones, on a dummy server.
delay_client.py <server> <samples> <client name>"""

import sys
import threading

import jack
import numpy as np

server, delay = sys.argv[1], int(sys.argv[2])
client = jack.Client(sys.argv[3], servername=server, no_start_server=True)
inport = client.inports.register("in")
outport = client.outports.register("out")
ring = np.zeros(delay + 16384, dtype=np.float32)
write = 0


@client.set_process_callback
def process(frames):
    global write
    n = len(ring)
    idx = (write + np.arange(frames)) % n
    ring[idx] = inport.get_array()
    outport.get_array()[:] = ring[(idx - delay) % n]
    write = (write + frames) % n


# A cycle the server could not finish in time: what the mics got then is not
# the delayed reference. The check counts these lines in the JACK log.
@client.set_xrun_callback
def xrun(delayed_usecs):
    print(f"xrun in {client.name}", flush=True)


stop = threading.Event()
client.set_shutdown_callback(lambda status, reason: stop.set())
with client:
    print("ready", flush=True)
    try:
        stop.wait()
    except KeyboardInterrupt:
        pass
