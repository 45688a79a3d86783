// The page's side of the calendar: the terminal (xterm.js) it draws in, the
// keys typed there, and the start of the program. The program writes the
// terminal's bytes through Module.qxWrite and waits for keys through
// Module.qxWaitForInput, which hands the page back control until one comes.
'use strict';

// The PC's VGA text-mode colours, in the terminal's ANSI order (red 1,
// blue 4): the calendar sends the sixteen colours, and the page shows them
// as the PC did.
const vgaTheme = {
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55',
  brightYellow: '#ffff55', brightBlue: '#5555ff', brightMagenta: '#ff55ff',
  brightCyan: '#55ffff', brightWhite: '#ffffff',
};

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  theme: vgaTheme,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 16,
  cursorBlink: true,
  cursorStyle: 'underline',
  scrollback: 0,
  // The calendar draws its own blinking; the terminal's text stays for
  // screen readers to read.
  screenReaderMode: true,
  allowProposedApi: false,
});
terminal.open(document.getElementById('terminal'));
terminal.focus();

const encoder = new TextEncoder();
let input = [];
let wake = null;

terminal.onData((text) => {
  for (const byte of encoder.encode(text)) input.push(byte);
  if (wake) wake(1);
});
terminal.onBinary((text) => {
  for (let i = 0; i < text.length; ++i) input.push(text.charCodeAt(i) & 0xff);
  if (wake) wake(1);
});

// What the browser would otherwise do with keys that mean something to the
// calendar: reload (F5, Ctrl-F5), its own help (F1), the menu (F10).
terminal.attachCustomKeyEventHandler((event) => {
  if (event.type === 'keydown' && /^F([1-9]|1[0-2])$/.test(event.key)) event.preventDefault();
  return true;
});

// eslint-disable-next-line no-var
var Module = {
  qxWrite(bytes) {
    terminal.write(bytes);
    if (window.qxcal.firstScreen === null) window.qxcal.firstScreen = performance.now();
  },
  qxWaitForInput(timeoutMs) {
    if (input.length > 0) return Promise.resolve(1);
    return new Promise((resolve) => {
      let timer = null;
      wake = (value) => {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve(value);
      };
      if (timeoutMs >= 0) timer = setTimeout(() => wake(0), timeoutMs);
    });
  },
  qxInputLength() { return input.length; },
  qxTakeInput(length) {
    const taken = Uint8Array.from(input.slice(0, length));
    input = input.slice(length);
    return taken;
  },
  // A page whose program cannot be loaded (a file missing on the host, a
  // browser without WebAssembly) says so on its screen instead of staying
  // blank.
  onAbort(what) {
    terminal.write(`\r\nqxcal could not start in this page: ${what}\r\n`);
  },
  onRuntimeInitialized() {
    const start = new URLSearchParams(window.location.search).get('start');
    const args = start ? [start] : [];
    Module.callMain(args);
  },
};

// For tests and the curious: the terminal whose cells the calendar draws,
// and when it first drew, in milliseconds since the page began to load.
window.qxcal = { terminal, firstScreen: null };
