#!/usr/bin/env python3
"""Side-by-side benchmark of qxcal and its peers, measured from outside.

Each program runs on a pseudo-terminal of its own, exactly 80 x 25, with
TERM=xterm-256color and LANG=C.UTF-8, one after another, RUNS times; the table
shows the medians and qxcal's ratio to the best peer. What a program writes is
read here as a terminal would, so every figure is what its user would see:

- start: from the spawn to the last byte of the first screen (the first burst
  of output, which ends with QUIET ms of silence);
- memory: the peak resident set (VmHWM) and the anonymous part of it
  (RssAnon), read from /proc while the program runs;
- idle: output bytes, CPU time (the process's own CPU clock, all threads) and
  voluntary context switches (every thread) over an idle window;
- keys: from writing a key to the last byte of the picture it brings, and the
  bytes of that picture. Keys go out a random 0 to 0.4 s after a periodic
  update has ended, so that an answer never runs into the next update;
- bytes of the first screen, and for qxcal of a step of the screen saver's
  banner (its erasure and its next place) and of a notice (Alt-F1's state of
  the saver's idle start) and of its erasure three seconds later;
- qxcal alone: how late the clock text reaches the terminal after the moment
  its second turns, the greeting tune's length from --sound-log, the idle
  cost with --blink=soft over a long window (--blink-window, 60 s) with the
  spread of its 10-second slices, and, given --static-tinfo PROGRAM (the same
  program with libtinfo linked in), what the shared libtinfo costs in memory.

A report, not a test: it asserts nothing and always exits 0 once it has run.
  bench/measure.py --qxcal build-bench/qxcal [--runs 3] [--idle 10] [--quick]
"""
import argparse, fcntl, os, random, re, select, signal, statistics, struct, sys, tempfile, termios, time

CLK_TCK = os.sysconf('SC_CLK_TCK')
COLS, ROWS = 80, 25
# Terminal queries a real terminal would answer; left unanswered, some
# programs wait for them.
ANSWERS = {b'\x1b[6n': b'\x1b[1;1R', b'\x1b[c': b'\x1b[?62;22c'}
CHILD_SIGNALS = [signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE,
                 signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU, signal.SIGWINCH, signal.SIGCHLD]
now = time.monotonic


def proc_status(pid, name):
    try:
        with open(f'/proc/{pid}/status') as f:
            for line in f:
                if line.startswith(name + ':'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def voluntary_switches(pid):
    total = 0
    for tid in os.listdir(f'/proc/{pid}/task'):
        try:
            total += proc_status(f'{pid}/task/{tid}', 'voluntary_ctxt_switches')
        except OSError:
            pass
    return total


def cpu_ns(pid):
    # The process's own CPU clock (all its threads), as clock_getcpuclockid gives it.
    return time.clock_gettime_ns(((~pid) << 3) | 2)


class Terminal:
    """One program on a pseudo-terminal of its own; `chunks` keeps every read
    with the moment it arrived (monotonic and wall clock)."""

    def __init__(self, argv, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack('HHHH', ROWS, COLS, 0, 0))
        path = os.ttyname(slave)
        os.close(slave)
        # The child opens the terminal as a session leader, which makes it its
        # controlling terminal, with every signal at its default.
        actions = [(os.POSIX_SPAWN_OPEN, 0, path, os.O_RDWR, 0), (os.POSIX_SPAWN_DUP2, 0, 1),
                   (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.spawned = now()
        self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True,
                                  setsigmask=[], setsigdef=CHILD_SIGNALS)
        self.status = None
        self.peak = 0
        self.cursor_keys_application = False
        self.chunks = []  # (monotonic, wall, bytes)

    def alive(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
        return self.status is None

    def read_for(self, seconds, quiet=None, need_first=True):
        """Reads for up to `seconds`; with `quiet`, stops once that long has
        passed without output (after the first byte when need_first). Returns
        (first, last, bytes) with monotonic times, None when nothing came."""
        start = now()
        first = last = None
        count = 0
        while True:
            t = now()
            limit = start + seconds
            ref = last if last is not None else (None if need_first else start)
            if quiet is not None and ref is not None:
                limit = min(limit, ref + quiet)
            if t >= limit:
                break
            ready, _, _ = select.select([self.master], [], [], limit - t)
            if not ready:
                if not self.alive():
                    break
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                break
            t, wall = now(), time.time()
            first = first if first is not None else t
            last = t
            count += len(data)
            self.chunks.append((t, wall, data))
            self.note(data)
        return first, last, count

    def note(self, data):
        for query, answer in ANSWERS.items():
            if query in data:
                os.write(self.master, answer)
        for m in re.finditer(rb'\x1b\[\?1([hl])', data):
            self.cursor_keys_application = m.group(1) == b'h'
        if self.alive():
            self.peak = max(self.peak, proc_status(self.pid, 'VmHWM'))

    def key_bytes(self, name):
        arrows = {'right': b'C', 'left': b'D'}
        if name in arrows:
            return (b'\x1bO' if self.cursor_keys_application else b'\x1b[') + arrows[name]
        return {'f1': b'\x1bOP', 'space': b' ', 'alt-f1': b'\x1b[1;3P',
                'f10': b'\x1b[21~'}.get(name, name.encode())

    def send(self, name):
        data = self.key_bytes(name)
        t = now()
        os.write(self.master, data)
        return t

    def end(self, quit_keys):
        for k in quit_keys:
            if self.alive():
                self.send(k)
                self.read_for(0.5, quiet=0.1, need_first=False)
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if self.alive():
                os.kill(self.pid, sig)
                self.read_for(1.0, quiet=0.2, need_first=False)
        if self.alive():
            os.waitpid(self.pid, 0)
        os.close(self.master)


def environment(extra=()):
    # Nothing of the terminal the benchmark runs in may choose for the programs.
    env = {k: v for k, v in os.environ.items()
           if k not in ('COLUMNS', 'LINES', 'LC_ALL', 'LC_CTYPE', 'TMUX', 'COLORTERM', 'QXCAL_OPTIONS',
                        'KITTY_WINDOW_ID', 'KITTY_PID', 'ALACRITTY_WINDOW_ID', 'ALACRITTY_SOCKET',
                        'ALACRITTY_LOG')}
    env.update(TERM='xterm-256color', LANG='C.UTF-8')
    env.update(extra)
    return env


def percentile(values, p):
    if not values:
        return None
    s = sorted(values)
    return s[min(len(s) - 1, max(0, round(p / 100 * (len(s) - 1))))]


class Program:
    def __init__(self, name, argv, quit_keys, month_keys, help_keys, own=False):
        self.name, self.argv, self.quit_keys = name, argv, quit_keys
        self.month_keys, self.help_keys = month_keys, help_keys
        self.own = own  # qxcal: its saver and notices too


def key_latencies(term, keys, reps, periodic, quiet, rnd):
    """Latency of each key of `keys` (cycled `reps` times), in ms, and the
    bytes of each answer."""
    out = {k: [] for k in keys}
    sent = {k: [] for k in keys}
    for _ in range(reps):
        for k in keys:
            if not term.alive():
                return out, sent
            if periodic:
                # Wait for the periodic update, let it end, then a random pause.
                term.read_for(1.5, quiet=quiet)
            term.read_for(rnd.uniform(0, 0.4) if periodic else 0.2, quiet=None)
            term.read_for(2.0, quiet=quiet, need_first=False)
            t = term.send(k)
            first, last, count = term.read_for(2.0, quiet=quiet)
            if last is not None:
                out[k].append((last - t) * 1000)
                sent[k].append(count)
    return out, sent


def bursts(term, seconds, quiet):
    """The pictures that come within `seconds`, in bytes each."""
    end, out = now() + seconds, []
    while now() < end:
        first, last, count = term.read_for(end - now(), quiet=quiet)
        if count:
            out.append(count)
    return out


def own_figures(term, periodic, quiet):
    """qxcal's notice and its erasure (Alt-F1, twice, which leaves the
    switch as it was) and a step of its screen saver."""
    r = {'notice_bytes': [], 'erase_bytes': [], 'saver_bytes': []}
    for _ in range(2):
        if periodic:
            term.read_for(1.5, quiet=quiet)
        term.read_for(0.1)
        term.send('alt-f1')
        # The notice holds the program for its three seconds, and the clock
        # with it: the next picture is its erasure.
        first, last, count = term.read_for(2.0, quiet=quiet)
        after = bursts(term, 3.5, quiet)
        if count and after:
            r['notice_bytes'].append(count)
            r['erase_bytes'].append(after[0])
    term.read_for(0.3)
    term.send('s')
    term.read_for(2.0, quiet=quiet)  # the black screen and the banner
    # A step every two seconds, the clock's second between them.
    steps = bursts(term, 6.5, quiet)
    if steps:
        r['saver_bytes'].append(max(steps))
    term.send('f10')
    term.read_for(2.0, quiet=quiet)
    return {k: statistics.median(v) if v else None for k, v in r.items()}


def measure(program, idle, reps, quiet, rnd):
    term = Terminal(program.argv, environment())
    first, last, count = term.read_for(10, quiet=quiet)
    r = {'start_ms': (last - term.spawned) * 1000 if last else None,
         'start_bytes': count if last else None}
    term.read_for(0.5, quiet=None)
    pid = term.pid
    s0, c0, b0, t0 = voluntary_switches(pid), cpu_ns(pid), sum(len(c[2]) for c in term.chunks), now()
    term.read_for(idle)
    s1, c1, b1, t1 = voluntary_switches(pid), cpu_ns(pid), sum(len(c[2]) for c in term.chunks), now()
    span = t1 - t0
    bursts = sum(1 for a, b in zip(term.chunks, term.chunks[1:]) if b[0] - a[0] > quiet and b[0] >= t0)
    r['idle_bytes'] = (b1 - b0) / span
    r['idle_cpu'] = 100 * (c1 - c0) / 1e9 / span
    r['idle_wakeups'] = (s1 - s0) / span
    r['rss_anon'] = proc_status(pid, 'RssAnon')
    periodic = bursts >= 0.5 * span
    if program.month_keys:
        lat, sent = key_latencies(term, program.month_keys, reps, periodic, quiet, rnd)
        month = [v for k in program.month_keys for v in lat[k]]
        r['month_med'], r['month_p95'] = statistics.median(month), percentile(month, 95)
        r['month_bytes'] = statistics.median([v for k in program.month_keys for v in sent[k]])
    if program.help_keys:
        lat, sent = key_latencies(term, program.help_keys, max(1, reps // 2), periodic, quiet, rnd)
        opened, closed = lat[program.help_keys[0]], lat[program.help_keys[1]]
        r['help_med'], r['help_p95'] = statistics.median(opened), percentile(opened, 95)
        r['back_med'], r['back_p95'] = statistics.median(closed), percentile(closed, 95)
        r['help_bytes'] = statistics.median(sent[program.help_keys[0]])
        r['back_bytes'] = statistics.median(sent[program.help_keys[1]])
    # Before the notice's click, which loads the sound library.
    r['rss'] = max(term.peak, proc_status(pid, 'VmHWM'))
    if program.own:
        r.update(own_figures(term, periodic, quiet))
    term.end(program.quit_keys)
    return r


def clock_lateness(qxcal, config, turns, quiet):
    """With a date-only --start the calendar's clock keeps the machine's time of
    day, so its text turns when the machine's clock reaches x.50."""
    term = Terminal([qxcal, '--start=1993-06-15', '--sound=none', f'--config-dir={config}'],
                    environment())
    term.read_for(10, quiet=quiet)
    term.read_for(1.2)
    begin = len(term.chunks)
    term.read_for(turns + 0.6)
    late, previous = [], None
    for t, wall, _ in term.chunks[begin:]:
        if previous is not None and t - previous < quiet:
            previous = t
            continue  # the rest of one update
        previous = t
        turn = (wall - 0.5) - int(wall - 0.5) if wall >= 0.5 else wall
        late.append(turn * 1000)
    term.end(['\x1b'])
    return late[:turns]


def tune_length(qxcal, config, log):
    """The December greeting: first note to the key click before the hint, from
    the sound log's stamps (hundredths)."""
    term = Terminal([qxcal, '--start=1993-12-10 10:00:00', f'--config-dir={config}',
                     f'--sound-log={log}'], environment())
    deadline = now() + 20
    stamps = []
    while now() < deadline:
        term.read_for(0.5)
        stamps = []
        with open(log) as f:
            for line in f:
                w = line.split()
                h, m, s = w[0].split(':')
                stamps.append((int(h) * 3600 + int(m) * 60 + float(s), w[1], w[2:]))
        notes = [s for s in stamps if s[1] == 'note']
        if notes and any(s[1] == 'tone' and s[0] >= notes[-1][0] for s in stamps):
            break
    term.end(['\x1b'])
    notes = [s for s in stamps if s[1] == 'note']
    click = [s for s in stamps if s[1] == 'tone' and notes and s[0] >= notes[-1][0]]
    if not notes or not click:
        return None
    return click[0][0] - notes[0][0]


def smaps(pid):
    """kB from /proc/PID/smaps_rollup (Rss, Pss, ...) and the resident kB of
    the mappings of each file whose name holds 'libtinfo'."""
    figures, tinfo, current = {}, 0, ''
    try:
        with open(f'/proc/{pid}/smaps_rollup') as f:
            for line in f:
                w = line.split()
                if len(w) == 3 and w[2] == 'kB':
                    figures[w[0].rstrip(':')] = int(w[1])
        with open(f'/proc/{pid}/smaps') as f:
            for line in f:
                w = line.split()
                if w and '-' in w[0] and not w[0].endswith(':'):
                    current = w[-1] if len(w) >= 6 else ''
                elif w and w[0] == 'Rss:' and 'libtinfo' in current:
                    tinfo += int(w[1])
    except OSError:
        pass
    figures['tinfo'] = tinfo
    return figures


def idle_only(argv, idle, quiet, slice_seconds=None):
    term = Terminal(argv, environment())
    term.read_for(10, quiet=quiet)
    term.read_for(1.0)
    pid = term.pid
    s0, c0, b0, t0 = voluntary_switches(pid), cpu_ns(pid), sum(len(c[2]) for c in term.chunks), now()
    slices = []
    if slice_seconds:
        # The same window in slices, to show how steady the figures are.
        while now() - t0 < idle - 1e-3:
            sb, ss, st = sum(len(c[2]) for c in term.chunks), voluntary_switches(pid), now()
            term.read_for(min(slice_seconds, idle - (st - t0)))
            span = now() - st
            slices.append(((sum(len(c[2]) for c in term.chunks) - sb) / span,
                           (voluntary_switches(pid) - ss) / span))
    else:
        term.read_for(idle)
    s1, c1, b1, t1 = voluntary_switches(pid), cpu_ns(pid), sum(len(c[2]) for c in term.chunks), now()
    r = {'idle_bytes': (b1 - b0) / (t1 - t0), 'idle_cpu': 100 * (c1 - c0) / 1e9 / (t1 - t0),
         'idle_wakeups': (s1 - s0) / (t1 - t0), 'rss': max(term.peak, proc_status(pid, 'VmHWM')),
         'rss_anon': proc_status(pid, 'RssAnon'), 'window': t1 - t0, 'slices': slices,
         'smaps': smaps(pid)}
    term.end(['\x1b'])
    return r


ROWS_SHOWN = [
    ('start_ms', 'start to the complete first screen', 'ms', 1),
    ('rss', 'peak resident memory (VmHWM)', 'MB', 2),
    ('rss_anon', 'of which anonymous (RssAnon)', 'MB', 2),
    ('idle_bytes', 'idle output to the terminal', 'bytes/s', 1),
    ('idle_cpu', 'idle CPU', '% of one core', 4),
    ('idle_wakeups', 'voluntary wake-ups while idle', '/s', 2),
    ('month_med', 'key to complete screen, month step, median', 'ms', 2),
    ('month_p95', 'key to complete screen, month step, 95th percentile', 'ms', 2),
    ('help_med', 'help screen (F1), median', 'ms', 2),
    ('help_p95', 'help screen (F1), 95th percentile', 'ms', 2),
    ('back_med', 'back from help (full redraw), median', 'ms', 2),
    ('back_p95', 'back from help (full redraw), 95th percentile', 'ms', 2),
    ('month_bytes', 'bytes to the terminal, month step, median', 'bytes', 0),
    ('help_bytes', 'bytes to the terminal, help screen (F1), median', 'bytes', 0),
    ('back_bytes', 'bytes to the terminal, back from help, median', 'bytes', 0),
    ('start_bytes', 'bytes to the terminal, first screen', 'bytes', 0),
    ('saver_bytes', 'bytes to the terminal, a step of the screen saver', 'bytes', 0),
    ('notice_bytes', 'bytes to the terminal, a notice (Alt-F1)', 'bytes', 0),
    ('erase_bytes', 'bytes to the terminal, the notice erased', 'bytes', 0),
]


def cell(v, digits, unit):
    if v is None:
        return 'n/a'
    if unit == 'MB':
        v = v / 1024
    return f'{v:.{digits}f}'


def table(programs, results):
    head = ['figure'] + [p.name for p in programs] + ['qxcal / best peer']
    lines = ['| ' + ' | '.join(head) + ' |', '|' + '---|' * len(head)]
    for key, label, unit, digits in ROWS_SHOWN:
        meds = []
        for p in programs:
            vals = [r[key] for r in results[p.name] if r.get(key) is not None]
            meds.append(statistics.median(vals) if vals else None)
        peers = [v for v in meds[1:] if v is not None]
        ratio = 'n/a'
        if meds[0] is not None and peers and min(peers) > 0:
            ratio = f'{meds[0] / min(peers):.2f}'
        lines.append(f'| {label} ({unit}) | ' + ' | '.join(cell(v, digits, unit) for v in meds) +
                     f' | {ratio} |')
    return '\n'.join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--qxcal', required=True)
    ap.add_argument('--runs', type=int, default=3)
    ap.add_argument('--idle', type=float, default=10.0, help='idle window in seconds')
    ap.add_argument('--reps', type=int, default=20,
                    help='rounds of Right and Left a run (and half as many of the help screen)')
    ap.add_argument('--turns', type=int, default=30, help='clock turns for the lateness')
    ap.add_argument('--quiet', type=float, default=30.0, help='ms of silence that end a picture')
    ap.add_argument('--blink-window', type=float, default=60.0,
                    help='seconds of the idle window with a soft blink')
    ap.add_argument('--static-tinfo', metavar='PROGRAM',
                    help='qxcal built with libtinfo linked in, to weigh the shared one against')
    ap.add_argument('--quick', action='store_true', help='one run, short windows')
    a = ap.parse_args()
    if a.quick:
        a.runs, a.idle, a.reps, a.turns, a.blink_window = 1, 4.0, 8, 8, 20.0
    quiet = a.quiet / 1000
    rnd = random.Random(1)
    qxcal = os.path.abspath(a.qxcal)
    with tempfile.TemporaryDirectory(prefix='qxcal-bench-') as tmp:
        for d in ('qxcal', 'cal-data', 'cal-conf'):
            os.makedirs(os.path.join(tmp, d))
        programs = [
            Program('qxcal', [qxcal, '--start=1993-06-15 10:00:00', f'--config-dir={tmp}/qxcal'],
                    ['\x1b'], ['right', 'left'], ['f1', 'space'], own=True),
            Program('tty-clock -s', ['/usr/bin/tty-clock', '-s'], ['q'], ['right'], None),
            Program('calcurse', ['/usr/bin/calcurse', '-D', f'{tmp}/cal-data', '-C', f'{tmp}/cal-conf'],
                    ['q', 'y'], ['right', 'left'], ['?', 'q']),
        ]
        results = {p.name: [] for p in programs}
        for run in range(a.runs):
            for p in programs:
                print(f'run {run + 1}/{a.runs}: {p.name}', file=sys.stderr, flush=True)
                results[p.name].append(measure(p, a.idle, a.reps, quiet, rnd))
        print(f'80 x 25, TERM=xterm-256color, LANG=C.UTF-8; medians of {a.runs} run(s), idle windows of '
              f'{a.idle:g} s; a run steps the month {2 * a.reps} times (Right and Left in turn, from '
              f'June 1993) and opens and closes the help screen {max(1, a.reps // 2)} times; qxcal '
              'with its default options, tty-clock with -s, calcurse on empty data.\n')
        print(table(programs, results))
        print()
        print('qxcal alone:', file=sys.stderr, flush=True)
        late = clock_lateness(qxcal, f'{tmp}/qxcal', a.turns, quiet)
        if late:
            print(f'- clock text on the terminal after its turn, {len(late)} turns: median '
                  f'{statistics.median(late):.2f} ms, 95th percentile {percentile(late, 95):.2f} ms, '
                  f'latest {max(late):.2f} ms')
        length = tune_length(qxcal, f'{tmp}/qxcal', f'{tmp}/sound.log')
        if length is not None:
            print(f'- greeting tune, first note to the hint: {length:.2f} s '
                  f'({100 * (length - 10) / 10:+.1f} % of its 10 s)')
        none = idle_only([qxcal, '--start=1993-06-15 10:00:00', '--sound=none',
                          f'--config-dir={tmp}/qxcal'], a.idle / 2, quiet)
        print(f'- with --sound=none: peak resident memory {none["rss"] / 1024:.2f} MB, anonymous '
              f'{none["rss_anon"] / 1024:.2f} MB')
        with os.popen(f"'{qxcal}' --help") as f:
            soft = '--blink' in f.read()
        if soft:
            s = idle_only([qxcal, '--start=1993-06-15 10:00:00', '--blink=soft',
                           f'--config-dir={tmp}/qxcal'], a.blink_window, quiet, slice_seconds=10)
            rates = [b for b, _ in s['slices']]
            wakes = [w for _, w in s['slices']]
            spread = (f'; its {len(rates)} slices of 10 s: {min(rates):.1f} to {max(rates):.1f} '
                      f'bytes/s, {min(wakes):.2f} to {max(wakes):.2f} wake-ups/s' if rates else '')
            print(f'- idle with --blink=soft (today blinking), {s["window"]:.0f} s: '
                  f'{s["idle_bytes"]:.1f} bytes/s, {s["idle_wakeups"]:.2f} wake-ups/s, CPU '
                  f'{s["idle_cpu"]:.4f} % of one core{spread}')
        if a.static_tinfo:
            print('libtinfo shared or linked in:', file=sys.stderr, flush=True)
            args = ['--start=1993-06-15 10:00:00', '--sound=none', f'--config-dir={tmp}/qxcal']
            shared, static = [], []
            for _ in range(a.runs):
                shared.append(idle_only([qxcal] + args, 2.0, quiet))
                static.append(idle_only([os.path.abspath(a.static_tinfo)] + args, 2.0, quiet))

            def med(runs, get):
                return statistics.median(get(r) for r in runs) / 1024

            rows = [('peak resident (VmHWM)', lambda r: r['rss']),
                    ('anonymous (RssAnon)', lambda r: r['rss_anon']),
                    ('proportional (Pss: shared pages divided among their users)',
                     lambda r: r['smaps'].get('Pss', 0)),
                    ('of which libtinfo.so resident', lambda r: r['smaps']['tinfo'])]
            print('- libtinfo as the shared library against linked in (--sound=none, medians of '
                  f'{a.runs}), MB:')
            for label, get in rows:
                sh, st = med(shared, get), med(static, get)
                print(f'  - {label}: shared {sh:.2f}, linked in {st:.2f}, difference {sh - st:+.2f}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
