// The page around LEXIVANT! in the browser: drive C kept in the browser's storage (IndexedDB),
// the keyboard and the canvas handed to the programs (platform/backends/web), the sound device,
// the browser's voice, and drive C downloaded or uploaded as a .zip. window.lexivant is what
// the programs call (web_page.cpp) and what tests read (screenText()).
//
// The page's query gives the programs options, for tests: ?headless&clock=...&keys=... runs the
// key script on a virtual clock, as `lexi --headless` does.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d', {alpha: false});
  const noticeBox = document.getElementById('notice');
  // Drive C is the data folder below the storage's mount point, as on the desktop it is
  // $XDG_DATA_HOME/lexivant: a first visit finds none and gets a new one.
  const STORAGE = '/data';
  const FOLDER = STORAGE + '/lexivant';
  const ZIP_NAME = 'lexivant-drive-c.zip';
  const loadStart = performance.now();

  const events = [];
  let screenText = '';
  let shownAt = null;
  let ended = null;
  let audio = null;
  const notices = new Set();

  function notice(text) {
    noticeBox.textContent = text;
  }
  function noticeOnce(text) {
    if (notices.has(text)) return;
    notices.add(text);
    notice(text);
  }

  // ----- arguments: the page's query as the platform's options
  function programArguments() {
    const args = [];
    if (params.has('headless')) args.push('--headless');
    for (const name of ['clock', 'keys', 'speech-clip-seconds']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    return args;
  }

  // ----- drive C in IndexedDB
  let saving = false;
  let saveAgain = false;
  let saveWaiters = [];
  function saveDrive() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, error => {
      saving = false;
      if (error) noticeOnce('Drive C could not be saved in this browser: ' + error);
      if (saveAgain) {
        saveAgain = false;
        saveDrive();
        return;
      }
      const waiters = saveWaiters;
      saveWaiters = [];
      waiters.forEach(resolve => resolve());
    });
  }
  function driveSaved() {
    return new Promise(resolve => {
      saveWaiters.push(resolve);
      saveDrive();
    });
  }

  // ----- keys: the key script's names, typed text and Ctrl with a letter
  const NAMED = {
    Enter: 'ENTER', Escape: 'ESC', Backspace: 'BKSP', ArrowUp: 'UP', ArrowDown: 'DOWN',
    ArrowLeft: 'LEFT', ArrowRight: 'RIGHT', PageUp: 'PGUP', PageDown: 'PGDN', Home: 'HOME',
    End: 'END', Insert: 'INS', Delete: 'DEL',
    F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9',
    F10: 'F10',
  };
  function keyEvent(e) {
    if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) return 'fullscreen';
    if (e.key === 'Tab') return 'k ' + (e.shiftKey ? 'SHIFT-TAB' : 'TAB');
    if (e.ctrlKey && !e.altKey) {
      if (e.key === 'End') return 'k CTRL-END';
      if (e.key === 'ArrowLeft') return 'k CTRL-LEFT';
      if (e.key === 'ArrowRight') return 'k CTRL-RIGHT';
      // Ctrl+V is left to the browser, whose paste event below brings the clipboard's text.
      if (e.key === 'v' || e.key === 'V') return null;
      if (/^[a-zA-Z]$/.test(e.key)) return 'c ' + e.key.toLowerCase();
      return null;
    }
    if (NAMED[e.key]) return 'k ' + NAMED[e.key];
    if (e.metaKey) return null;
    // One character: a letter of any layout (AltGr included), a digit, a space.
    if ([...e.key].length === 1) return 't ' + e.key;
    return null;
  }
  window.addEventListener('keydown', e => {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement) {
      if (e.key !== 'F11') return;
    }
    startAudio();
    const event = keyEvent(e);
    if (!event) return;
    e.preventDefault();
    if (event === 'fullscreen') {
      if (!e.repeat) toggleFullscreen();
      return;
    }
    events.push(event);
  });
  // A page may read the clipboard only in a paste event, which gives its text at once: the
  // text goes to the programs with the paste key, Ctrl+V, as the desktop's window hands it over.
  // More than the programs keep (platform/clipboard.h, 64 KiB) is not sent; the unit separator
  // parts the events and cannot be in one.
  const PASTE_KEPT = 64 * 1024 + 1;
  document.addEventListener('paste', e => {
    if (e.target instanceof HTMLInputElement) return;
    e.preventDefault();
    startAudio();
    const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    events.push('v ' + text.slice(0, PASTE_KEPT).replace(/\x1f/g, ' '));
  });
  // The pointer, in the canvas's own pixels: the programs know where their picture lies.
  function canvasPoint(e) {
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / Math.max(box.width, 1);
    return Math.floor((e.clientX - box.left) * scale) + ' ' +
           Math.floor((e.clientY - box.top) * scale);
  }
  canvas.addEventListener('pointerdown', e => {
    startAudio();
    canvas.focus();
    if (e.button === 0) events.push('p ' + canvasPoint(e));
  });
  canvas.addEventListener('wheel', e => {
    e.preventDefault();
    if (e.deltaY !== 0) events.push((e.deltaY < 0 ? 'u ' : 'd ') + canvasPoint(e));
  }, {passive: false});

  // ----- the screen
  function canvasSize() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return [width, height];
  }
  function clearCanvas() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
  }
  function drawPixels(rgba, x, y, w, h) {
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), x, y);
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      const screen = document.getElementById('screen');
      if (screen.requestFullscreen) {
        screen.requestFullscreen().catch(() => noticeOnce('This browser refused full screen.'));
      }
    }
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  // ----- sound: the speaker's samples, played on the sound device's clock
  function startAudio() {
    if (audio || typeof AudioContext === 'undefined') return;
    try {
      audio = new AudioContext();
    } catch (error) {
      audio = null;
      return;
    }
    if (audio.state !== 'running') audio.resume();
  }
  function audioTime() {
    return audio && audio.state === 'running' ? audio.currentTime : -1;
  }
  let soundsPlayed = 0;
  function playSamples(samples, rate, at) {
    ++soundsPlayed;
    const buffer = audio.createBuffer(1, samples.length, rate);
    buffer.copyToChannel(samples, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(Math.max(at, audio.currentTime));
  }

  // ----- the voice: the browser's own English speech
  function englishVoice() {
    const voices = speechSynthesis.getVoices();
    const english = voices.filter(v => /^en([-_]|$)/i.test(v.lang));
    return {any: voices.length > 0, voice: english.find(v => v.localService) || english[0]};
  }
  const NO_VOICE = 'The words are not spoken: this browser has no English voice.';
  function speak(text, rate) {
    if (typeof speechSynthesis === 'undefined') {
      noticeOnce('The words are not spoken: this browser has no speech.');
      return;
    }
    const found = englishVoice();
    // A list not loaded yet is no proof of a missing voice: the browser's default may speak.
    if (found.any && !found.voice) {
      noticeOnce(NO_VOICE);
      return;
    }
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = found.voice ? found.voice.lang : 'en-US';
    if (found.voice) utterance.voice = found.voice;
    utterance.rate = Math.min(Math.max(rate, 0.1), 10);
    utterance.onerror = e => {
      if (e.error !== 'interrupted' && e.error !== 'canceled') {
        noticeOnce('The words are not spoken: the browser\'s speech failed (' + e.error + ').');
      }
    };
    speechSynthesis.speak(utterance);
  }
  function stopSpeaking() {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
  }

  // ----- drive C as a .zip (stored entries; deflated ones are read through the browser)
  const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  function dosDateTime(date) {
    const year = Math.max(date.getFullYear(), 1980);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }
  // The files below `folder`, hidden host files (locks) left out, as [path, bytes, mtime].
  function driveFiles(folder, prefix, out) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      const path = folder + '/' + name;
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        driveFiles(path, prefix + name + '/', out);
      } else if (FS.isFile(stat.mode)) {
        out.push([prefix + name, FS.readFile(path), new Date(stat.mtime)]);
      }
    }
    return out;
  }
  function makeZip(files) {
    const encoder = new TextEncoder();
    const parts = [];
    const central = [];
    let offset = 0;
    for (const [path, bytes, mtime] of files) {
      const name = encoder.encode(path);
      const crc = crc32(bytes);
      const {time, date} = dosDateTime(mtime);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);
      local.setUint16(6, 0x0800, true);  // names in UTF-8
      local.setUint16(8, 0, true);       // stored
      local.setUint16(10, time, true);
      local.setUint16(12, date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, name.length, true);
      parts.push(local, name, bytes);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);
      entry.setUint16(6, 20, true);
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(10, 0, true);
      entry.setUint16(12, time, true);
      entry.setUint16(14, date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, bytes.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, name.length, true);
      entry.setUint32(42, offset, true);
      central.push(entry, name);
      offset += 30 + name.length + bytes.length;
    }
    const centralSize = central.reduce((n, p) => n + p.byteLength, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, end], {type: 'application/zip'});
  }
  async function inflateRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  // The entries of a zip as [path, bytes]; throws with a message a person can act on.
  async function readZip(buffer) {
    const view = new DataView(buffer);
    const bytes = new Uint8Array(buffer);
    let end = -1;
    for (let i = buffer.byteLength - 22; i >= Math.max(0, buffer.byteLength - 22 - 65535); --i) {
      if (view.getUint32(i, true) === 0x06054b50) {
        end = i;
        break;
      }
    }
    if (end < 0) throw new Error('it is not a .zip file');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const decoder = new TextDecoder();
    const entries = [];
    for (let n = 0; n < count; ++n) {
      if (at + 46 > buffer.byteLength || view.getUint32(at, true) !== 0x02014b50) {
        throw new Error('its list of files is damaged');
      }
      const flags = view.getUint16(at + 8, true);
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const localAt = view.getUint32(at + 42, true);
      const path = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + extraLength + commentLength;
      if (path.endsWith('/')) continue;
      if (flags & 1) throw new Error(path + ' is encrypted');
      if (localAt + 30 > buffer.byteLength || view.getUint32(localAt, true) !== 0x04034b50) {
        throw new Error(path + ' is damaged');
      }
      const dataAt = localAt + 30 + view.getUint16(localAt + 26, true) +
                     view.getUint16(localAt + 28, true);
      const data = bytes.subarray(dataAt, dataAt + packed);
      let content;
      if (method === 0) {
        content = data.slice();
      } else if (method === 8 && typeof DecompressionStream !== 'undefined') {
        content = await inflateRaw(data);
      } else {
        throw new Error(path + ' is packed in a way this browser cannot unpack');
      }
      if (crc32(content) !== crc) throw new Error(path + ' is damaged');
      entries.push([path, content]);
    }
    return entries;
  }
  // A zip of the data folder itself ("lexivant/X.DAT") unpacks into drive C's root as well.
  function drivePaths(entries) {
    const parts = entries.map(([path]) => path.split('/'));
    const first = parts.length && parts.every(p => p.length > 1 && p[0] === parts[0][0]);
    return entries.map(([path, bytes], i) => {
      const names = first ? parts[i].slice(1) : parts[i];
      if (names.some(n => n === '' || n === '.' || n === '..' || n.startsWith('.'))) {
        throw new Error(path + ' is no name for drive C');
      }
      return [names.join('/'), bytes];
    });
  }
  async function download() {
    await driveSaved();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(makeZip(driveFiles(FOLDER, '', [])));
    link.download = ZIP_NAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  async function upload(file) {
    let entries;
    try {
      entries = drivePaths(await readZip(await file.arrayBuffer()));
    } catch (error) {
      notice(file.name + ' was not taken: ' + error.message);
      return;
    }
    if (!entries.length) {
      notice(file.name + ' holds no files.');
      return;
    }
    if (!confirm(entries.length + ' files of ' + file.name + ' go onto drive C; files of the ' +
                 'same names there are replaced. LEXIVANT! starts again. Go on?')) {
      return;
    }
    for (const [path, bytes] of entries) {
      const target = FOLDER + '/' + path;
      FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
      FS.writeFile(target, bytes);
    }
    await driveSaved();
    location.reload();
  }
  document.getElementById('download').addEventListener('click', () => {
    download().catch(error => notice('Drive C could not be downloaded: ' + error.message));
  });
  const uploadInput = document.getElementById('upload');
  const uploadLabel = document.getElementById('upload-label');
  uploadLabel.addEventListener('keydown', e => {
    if (e.key === 'Enter' || e.key === ' ') uploadInput.click();
  });
  uploadInput.addEventListener('change', () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    if (file) upload(file);
  });

  // ----- what the programs call, and what tests read
  window.lexivant = {
    takeEvents() {
      return events.splice(0).join('\x1f');
    },
    canvasSize, clearCanvas, drawPixels, toggleFullscreen, audioTime, playSamples, speak,
    stopSpeaking, saveDrive,
    postScreenText(text) {
      if (shownAt === null) shownAt = performance.now() - loadStart;
      screenText = text.replace(/\n$/, '');
    },
    postEnd(status) {
      ended = status;
      notice('LEXIVANT! has ended. Reload the page to start it again.');
    },
    // The screen as the desktop's --screen-text writes it: 25 lines, trailing blanks removed.
    screenText() {
      return screenText;
    },
    // Milliseconds from the page's start to the first screen; the end status, or null.
    firstScreenMs() {
      return shownAt;
    },
    ended() {
      return ended;
    },
    // How many pieces of the speaker's sound went to the sound device.
    soundsPlayed() {
      return soundsPlayed;
    },
    // A file of drive C by its path there ("DEFAULT.CFG"), as bytes; null when missing.
    readFile(path) {
      try {
        return Array.from(FS.readFile(FOLDER + '/' + path));
      } catch (error) {
        return null;
      }
    },
    driveFileNames() {
      return driveFiles(FOLDER, '', []).map(([path]) => path);
    },
    driveSaved,
    makeZip: () => makeZip(driveFiles(FOLDER, '', [])),
    readZip,
  };

  window.Module = {
    arguments: programArguments(),
    canvas,
    preRun: [() => {
      FS.mkdir(STORAGE);
      FS.mount(IDBFS, {}, STORAGE);
      ENV.XDG_DATA_HOME = STORAGE;
      addRunDependency('drive-c');
      FS.syncfs(true, error => {
        if (error) noticeOnce('This browser keeps no files for the page: drive C lasts until ' +
                              'the page closes.');
        removeRunDependency('drive-c');
      });
    }],
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => notice('LEXIVANT! stopped: ' + what),
  };

  window.addEventListener('pagehide', () => saveDrive());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveDrive();
  });
  canvas.focus();
  if ('serviceWorker' in navigator && !params.has('headless')) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }
})();
