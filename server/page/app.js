'use strict';

// The page asks the server for every picture and for the words that describe
// it, so that the phone shows exactly what the desktop editors save.

const $ = (selector, root = document) => root.querySelector(selector);
const $$ = (selector, root = document) => Array.from(root.querySelectorAll(selector));

const large = $('#large');
const actual = $('#actual');
const save = $('#save');
const copy = $('#copy');
const share = $('#share');
const sizeChoice = $('#size');
const statusLine = $('#status');
const kLargeSize = 640;
const kOfferedSizes = [640, 140, 100];

// Each editor's own settings from /editor.json and what the person chose.
const editors = {};
let active = 'heart';

const hex = value => value.toLowerCase();
const bare = value => hex(value).replace('#', '');

function query(editor) {
  const text = `text=${encodeURIComponent(editor.input.value)}`;
  const colours = Object.keys(editor.colours).map(key => `${key}=${bare(editor.colours[key])}`);
  return [text, ...colours].join('&');
}

function pictureAddress(editor, size) {
  return `/${editor.kind}.png?${query(editor)}&size=${size}`;
}

function chosenSize(editor) {
  return Number(sizeChoice.value) || editor.size;
}

// Copy and share hand out the file of the moment; it is fetched once per
// picture, ahead of the click, because a share sheet must open while the tap
// still counts as the person's own.
let picture = { address: '', blob: null };

function pictureBlob(address) {
  if (picture.address !== address) {
    const blob = fetch(address).then(response => {
      if (!response.ok) throw new Error(`${response.status}`);
      return response.blob();
    });
    // A failed fetch is asked again at the next click, not kept.
    blob.catch(() => {
      if (picture.blob === blob) picture = { address: '', blob: null };
    });
    picture = { address, blob };
  }
  return picture.blob;
}

let wordsAsked = 0;

function describe(editor) {
  const asked = ++wordsAsked;
  fetch(`/${editor.kind}.txt?${query(editor)}`)
    .then(response => (response.ok ? response.text() : ''))
    .then(words => {
      if (asked === wordsAsked) large.alt = words;
    })
    .catch(() => {});
}

// The server draws no avatar without text, so an empty box keeps the last
// picture and asks for text instead of handing out a picture it does not show.
function askForText() {
  save.removeAttribute('href');
  copy.disabled = share.disabled = true;
  statusLine.textContent = '请输入头像文字。';
}

function update() {
  const editor = editors[active];
  if (editor.input.value === '') {
    askForText();
    return;
  }
  copy.disabled = share.disabled = false;
  large.src = pictureAddress(editor, kLargeSize);
  actual.src = pictureAddress(editor, editor.size);
  actual.width = actual.height = editor.size;
  save.href = pictureAddress(editor, chosenSize(editor));
  save.download = `${editor.file}.png`;
  statusLine.textContent = '';
  describe(editor);
}

function offerSizes(editor) {
  const wanted = Number(sizeChoice.value) || kLargeSize;
  const sizes = [...kOfferedSizes, editor.size];
  sizeChoice.replaceChildren(
    ...sizes.map(size => new Option(`${size} × ${size}`, String(size), false, size === wanted)));
  if (!sizes.includes(wanted)) sizeChoice.value = String(editor.size);
}

function colourName(colours, value) {
  const standard = colours.find(colour => hex(colour.value) === hex(value));
  return standard ? `${standard.name} ${hex(value)}` : hex(value);
}

// One colour of one editor: the standard colours five to a row, as the
// desktop picker shows them, and the browser's own picker for any other.
function buildColourGrid(group, editor, colours) {
  const key = group.dataset.colour;
  const name = `${editor.kind}-${key}`;
  const shown = $('output', group);
  const grid = $('.grid', group);
  const radios = colours.map(colour => {
    const label = document.createElement('label');
    label.className = 'swatch';
    label.title = colour.name;
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = name;
    radio.value = hex(colour.value);
    const sample = document.createElement('span');
    sample.className = 'sample';
    sample.style.backgroundColor = colour.value;
    const words = document.createElement('span');
    words.className = 'name';
    words.textContent = colour.name;
    label.append(radio, sample, words);
    grid.append(label);
    return radio;
  });
  const other = document.createElement('label');
  other.className = 'other';
  const picker = document.createElement('input');
  picker.type = 'color';
  other.append(picker, document.createTextNode('其他颜色…'));
  grid.append(other);

  const choose = value => {
    editor.colours[key] = hex(value);
    picker.value = hex(value);
    for (const radio of radios) radio.checked = radio.value === hex(value);
    shown.textContent = colourName(colours, value);
  };
  for (const radio of radios) radio.addEventListener('change', () => { choose(radio.value); update(); });
  picker.addEventListener('input', () => { choose(picker.value); update(); });
  choose(editor.colours[key]);
}

function setUpEditor(kind, settings, colours) {
  const section = $(`#${kind}`);
  const input = $('input.text', section);
  input.maxLength = settings.maxLength;
  const editor = {
    kind,
    input,
    section,
    size: settings.size,
    file: settings.file,
    colours: {},
  };
  for (const group of $$('.colours', section)) editor.colours[group.dataset.colour] = settings[group.dataset.colour];
  editors[kind] = editor;
  for (const group of $$('.colours', section)) buildColourGrid(group, editor, colours);
  // Letters typed into an input method are not the text until it is chosen.
  input.addEventListener('input', event => { if (!event.isComposing) update(); });
  input.addEventListener('compositionend', update);
}

function switchTo(kind) {
  active = kind;
  for (const editor of Object.values(editors)) editor.section.hidden = editor.kind !== kind;
  offerSizes(editors[kind]);
  update();
}

// Chat apps' own browsers and plain-http pages often lack these: their
// buttons stay hidden rather than fail.
function canCopy() {
  if (!window.isSecureContext || !navigator.clipboard || !navigator.clipboard.write) return false;
  if (typeof ClipboardItem !== 'function') return false;
  return typeof ClipboardItem.supports !== 'function' || ClipboardItem.supports('image/png');
}

function canShare() {
  if (typeof navigator.canShare !== 'function' || typeof File !== 'function') return false;
  try {
    return navigator.canShare({ files: [new File([''], 'a.png', { type: 'image/png' })] });
  } catch {
    return false;
  }
}

function say(words) {
  statusLine.textContent = words;
}

function setUpHandOut() {
  copy.hidden = !canCopy();
  share.hidden = !canShare();
  if (copy.hidden && share.hidden) return;
  const current = () => pictureAddress(editors[active], chosenSize(editors[active]));
  // The picture that has just loaded may be older than an emptied box.
  const fetchAhead = () => {
    if (editors[active].input.value !== '') pictureBlob(current());
  };
  large.addEventListener('load', fetchAhead);
  sizeChoice.addEventListener('change', fetchAhead);
  copy.addEventListener('click', () => {
    const item = new ClipboardItem({ 'image/png': pictureBlob(current()) });
    navigator.clipboard.write([item]).then(() => say('已复制，可以粘贴到QQ里了。'), () => say('浏览器没有允许复制图片。'));
  });
  share.addEventListener('click', () => {
    const editor = editors[active];
    pictureBlob(current())
      .then(blob => navigator.share({ files: [new File([blob], `${editor.file}.png`, { type: 'image/png' })] }))
      .catch(error => {
        if (error.name !== 'AbortError') say('没有分享出去。');
      });
  });
}

async function start() {
  const response = await fetch('/editor.json');
  const settings = await response.json();
  for (const kind of ['heart', 'text']) setUpEditor(kind, settings[kind], settings.colours);
  const forum = $('#forum');
  forum.href = settings.forum;
  forum.hidden = false;
  for (const radio of $$('input[name=editor]')) radio.addEventListener('change', () => switchTo(radio.value));
  sizeChoice.addEventListener('change', update);
  large.addEventListener('error', () => say('图片没有取到，请稍后再试。'));
  $('#editor').addEventListener('submit', event => event.preventDefault());
  setUpHandOut();
  switchTo($('input[name=editor]:checked').value);
}

start();
