/*
 * Opens a JACK client and computes its sine sample by sample in the process callback. The
 * constructor sets up the rate, port and callback before activating, because the callback uses
 * them from then on. With no server running the client stays null, so ok() has to be checked
 * before portName().
 */
#pragma once

#include <jack/jack.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace zv::test {

// A second JACK client playing a sine of a known level on its one output.
class SineClient {
public:
    // dbfs is the peak level: -20 gives an amplitude of 0.1. The step is in radians per second;
    // process() divides by the rate.
    SineClient(const char* name, double hz, double dbfs)
        : step(2 * std::numbers::pi * hz)
        , amplitude(std::pow(10.0, dbfs / 20))
    {
        jack_status_t status;
        client = jack_client_open(name, JackNoStartServer, &status);
        if (!client)
            return;
        rate = jack_get_sample_rate(client);
        port = jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, &SineClient::process, this);
        jack_activate(client);
    }
    ~SineClient()
    {
        if (client) {
            // Stops the callbacks before the client they use is closed.
            jack_deactivate(client);
            jack_client_close(client);
        }
    }
    SineClient(const SineClient&) = delete;
    SineClient& operator=(const SineClient&) = delete;

    bool ok() const { return client && port; }
    std::string portName() const { return jack_port_name(port); }

private:
    static int process(jack_nframes_t n, void* arg)
    {
        auto* self = static_cast<SineClient*>(arg);
        auto* out = static_cast<float*>(jack_port_get_buffer(self->port, n));
        for (jack_nframes_t i = 0; i < n; ++i)
            out[i] = float(self->amplitude * std::sin(self->step * double(self->frame++) / self->rate));
        return 0;
    }

    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    double step;
    double amplitude;
    double rate = 48000;
    // Runs on across blocks, so the phase doesn't jump at block borders.
    std::uint64_t frame = 0;
};

} // namespace zv::test
