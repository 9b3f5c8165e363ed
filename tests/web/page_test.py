#!/usr/bin/python3
"""The phone page in a real browser: Debian's chromium, headless, driven by
chromedriver through Selenium, against a qq-avatar-server of the test's own.

Usage: page_test.py SERVER RENDERER [unittest arguments]
With QQAM_WEB_SCREENSHOT=FILE set, the page at a phone's size is also saved
there as PNG.
"""

import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SERVER, RENDERER = sys.argv[1], sys.argv[2]
WAIT = 20
PHONES = [(360, 640), (390, 844), (320, 568), (640, 360)]


def pixels(png_bytes):
    return Image.open(io.BytesIO(png_bytes)).convert('RGBA')


def rendered(kind, text, size, **colours):
    """The avatar as the command-line renderer draws it."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, 'avatar.png')
        args = [RENDERER, kind, '--text', text, '--size', str(size), '--output', out]
        for key, value in colours.items():
            args += [f'--{key}', value]
        subprocess.run(args, check=True)
        with open(out, 'rb') as f:
            return pixels(f.read())


def start_server():
    server = subprocess.Popen([SERVER, '--listen', '127.0.0.1:0', '--quiet'], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    found = re.search(r'(\d+\.\d+\.\d+\.\d+:\d+)', line)
    if not found:
        server.kill()
        raise RuntimeError(f'the server printed no address: {line!r}')
    return server, f'http://{found.group(1)}'


def stop(process):
    process.terminate()
    process.wait()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 f'--user-data-dir={profile}', '--lang=zh-CN'):
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(executable_path='/usr/bin/chromedriver')
    return webdriver.Chrome(options=options, service=service)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='qqam-web-')
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.server, cls.address = start_server()
        cls.addClassCleanup(stop, cls.server)
        cls.browser = start_browser(os.path.join(cls.folder, 'profile'))
        cls.addClassCleanup(cls.browser.quit)
        cls.downloads = os.path.join(cls.folder, 'downloads')
        os.mkdir(cls.downloads)
        cls.browser.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': cls.downloads})
        cls.browser.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': cls.address, 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})

    @classmethod
    def tearDownClass(cls):
        if os.environ.get('QQAM_WEB_SCREENSHOT'):
            cls.screenshot(os.environ['QQAM_WEB_SCREENSHOT'])

    def setUp(self):
        self.browser.set_window_rect(width=390, height=844)
        self.open()

    def tearDown(self):
        # What the console said during the test: no error, no blocked content.
        messages = self.browser.get_log('browser')
        bad = [m['message'] for m in messages if m['level'] == 'SEVERE' or 'Content-Security-Policy' in m['message']]
        self.assertEqual(bad, [])

    @classmethod
    def screenshot(cls, target):
        """The whole page at a phone's size, the heart editor with 爱."""
        shot = cls('run')
        # As a phone lays it out: scroll bars over the page, not beside it.
        cls.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 390, 'height': 844, 'deviceScaleFactor': 1, 'mobile': True})
        shot.open()
        shot.type_text('heart', '爱')
        shot.large_shows('heart', '爱')
        cls.browser.execute_script('document.activeElement.blur()')
        picture = cls.browser.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png', 'captureBeyondViewport': True})
        with open(target, 'wb') as f:
            f.write(base64.b64decode(picture['data']))

    # Helpers

    def open(self):
        self.browser.get(self.address + '/')
        self.wait_for(lambda: self.js("return document.querySelectorAll('.swatch').length > 0 && "
                                      "document.getElementById('large').complete && "
                                      "document.getElementById('large').naturalWidth === 640"))

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def wait_for(self, condition, message='the page did not get there'):
        return WebDriverWait(self.browser, WAIT).until(lambda _: condition(), message)

    def fetch(self, path):
        with urllib.request.urlopen(self.address + path) as response:
            return response.read()

    def element(self, selector):
        return self.browser.find_element(By.CSS_SELECTOR, selector)

    def choose_editor(self, kind):
        self.element(f'input[name=editor][value={kind}]').find_element(By.XPATH, '..').click()

    def type_text(self, kind, text):
        # As a person empties the box: the page sees the box empty on the way.
        box = self.element(f'#{kind} input.text')
        box.send_keys(Keys.CONTROL + 'a', Keys.BACKSPACE)
        if text:
            box.send_keys(text)

    def choose_colour(self, kind, key, name):
        self.element(f'#{kind} .colours[data-colour={key}] .swatch[title="{name}"]').click()

    def large_shows(self, kind, text, **colours):
        """Waits until the large preview has loaded the picture of these settings."""
        wanted = {'text': text, **{key: value.lstrip('#') for key, value in colours.items()}}

        def loaded():
            state = self.js("const i = document.getElementById('large');"
                            "return [i.currentSrc, i.complete, i.naturalWidth];")
            address = urllib.parse.urlsplit(state[0])
            asked = dict(urllib.parse.parse_qsl(address.query, keep_blank_values=True))
            return (address.path == f'/{kind}.png' and state[1] and state[2] == 640
                    and all(asked.get(key) == value for key, value in wanted.items()))

        self.wait_for(loaded, f'the large preview never showed {wanted}')

    def words_of_preview(self):
        """What the server says of the picture the large preview asks for."""
        address = urllib.parse.urlsplit(self.element('#large').get_attribute('src'))
        asked = [(k, v) for k, v in urllib.parse.parse_qsl(address.query, keep_blank_values=True) if k != 'size']
        return self.fetch(address.path.replace('.png', '.txt') + '?' + urllib.parse.urlencode(asked)).decode()

    def shown_pixels(self, selector):
        """The picture as the browser decoded it, read back through a canvas."""
        data = self.js("""
            const image = document.querySelector(arguments[0]);
            const canvas = document.createElement('canvas');
            canvas.width = image.naturalWidth;
            canvas.height = image.naturalHeight;
            canvas.getContext('2d').drawImage(image, 0, 0);
            return canvas.toDataURL('image/png');""", selector)
        return pixels(base64.b64decode(data.split(',', 1)[1]))

    def assertSamePicture(self, actual, expected):
        self.assertEqual(actual.size, expected.size)
        self.assertIsNone(ImageChops.difference(actual, expected).getbbox(), 'the pictures differ')

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.wait_for(lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'),
                      f'{name} was not downloaded')
        with open(path, 'rb') as f:
            data = f.read()
        os.remove(path)
        return pixels(data)

    # Tests

    def test_preview_follows_typing_and_colours_and_saves_the_same_picture(self):
        # Each editor starts elsewhere, so that every choice must reach the preview.
        cases = [
            ('heart', '爱', {'colour': ('红色', '紫罗兰色')}, '640', '我的中国心.png', {'colour': '#9000ff'}),
            ('text', '王', {'background': ('白色', '蓝色'), 'colour': ('红色', '黄色')}, '140', '我的Q字.png',
             {'background': '#0000ff', 'colour': '#ffff00'}),
        ]
        for kind, text, choices, size, file, colours in cases:
            with self.subTest(kind=kind):
                self.open()
                self.choose_editor(kind)
                self.type_text(kind, text)
                for key, (first, _) in choices.items():
                    self.choose_colour(kind, key, first)
                for key, (_, last) in choices.items():
                    self.choose_colour(kind, key, last)
                self.large_shows(kind, text, **colours)
                self.assertSamePicture(self.shown_pixels('#large'), rendered(kind, text, 640, **colours))

                own = 40 if kind == 'heart' else 45
                self.wait_for(lambda: self.js("const i = document.getElementById('actual');"
                                              "return i.complete && i.naturalWidth === arguments[0] && "
                                              "i.src.includes(arguments[1]);", own, urllib.parse.quote(text)))
                self.assertSamePicture(self.shown_pixels('#actual'), rendered(kind, text, own, **colours))
                self.assertEqual(self.element('#actual').size, {'width': own, 'height': own})

                query = urllib.parse.urlencode({'text': text, **{k: v.lstrip('#') for k, v in colours.items()}})
                words = self.fetch(f'/{kind}.txt?{query}').decode()
                self.assertIn(text, words)
                self.wait_for(lambda: self.element('#large').get_attribute('alt') == words,
                              f'the preview never said {words}')

                Select(self.element('#size')).select_by_value(size)
                self.element('#save').click()
                self.assertSamePicture(self.downloaded(file), rendered(kind, text, int(size), **colours))

    def test_heart_words_name_the_chosen_colour(self):
        self.type_text('heart', '爱')
        self.choose_colour('heart', 'colour', '紫罗兰色')
        self.large_shows('heart', '爱', colour='9000ff')
        self.wait_for(lambda: self.element('#large').get_attribute('alt') == '红心上有五颗黄星，文字“爱”，文字颜色 紫罗兰色 #9000ff')

    def test_sizes_offered_are_640_140_100_and_the_editors_own(self):
        for kind, own in (('heart', '40'), ('text', '45')):
            with self.subTest(kind=kind):
                self.choose_editor(kind)
                options = [o.get_attribute('value') for o in Select(self.element('#size')).options]
                self.assertEqual(options, ['640', '140', '100', own])
                self.assertEqual(Select(self.element('#size')).first_selected_option.get_attribute('value'), '640')

    def test_empty_text_asks_for_text_instead_of_a_picture(self):
        # The server draws no avatar without text; asking it would be an error in the console.
        for kind in ('heart', 'text'):
            with self.subTest(kind=kind):
                self.open()
                self.choose_editor(kind)
                self.type_text(kind, '')
                self.assertEqual(self.element('#status').text, '请输入头像文字。')
                self.assertIsNone(self.element('#save').get_attribute('href'))
                self.assertFalse(self.element('#copy').is_enabled())
                self.choose_colour(kind, 'colour', '绿色')
                self.element(f'#{kind} input.text').send_keys('福')
                self.large_shows(kind, '福', colour='008000')
                self.assertEqual(self.element('#status').text, '')
                self.assertIn('text=%E7%A6%8F', self.element('#save').get_attribute('href'))
                self.assertTrue(self.element('#copy').is_enabled())
                asked = self.js("return performance.getEntriesByType('resource').map(e => e.name)")
                self.assertEqual([a for a in asked if re.search(r'[?&]text=(&|$)', a)], [])

    def test_other_colour_through_the_browsers_colour_input(self):
        picker = self.element('#heart input[type=color]')
        self.js("arguments[0].value = '#123456'; arguments[0].dispatchEvent(new Event('input', {bubbles: true}));",
                picker)
        self.large_shows('heart', '木', colour='123456')
        self.assertEqual(self.js("return document.querySelectorAll('#heart .swatch input:checked').length"), 0)
        self.assertSamePicture(self.shown_pixels('#large'), rendered('heart', '木', 640, colour='#123456'))

    def test_copy_puts_the_png_on_the_clipboard(self):
        self.type_text('heart', '爱')
        self.choose_colour('heart', 'colour', '紫罗兰色')
        self.large_shows('heart', '爱', colour='9000ff')
        for size in ('640', '100'):
            with self.subTest(size=size):
                Select(self.element('#size')).select_by_value(size)
                self.assertTrue(self.element('#copy').is_displayed())
                self.element('#copy').click()
                self.wait_for(lambda: self.element('#status').text != '', 'copying said nothing')
                self.assertEqual(self.element('#status').text, '已复制，可以粘贴到QQ里了。')
                data = self.browser.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    navigator.clipboard.read().then(async items => {
                        const types = items.flatMap(item => item.types);
                        const blob = await items[0].getType('image/png');
                        const bytes = new Uint8Array(await blob.arrayBuffer());
                        let text = '';
                        for (const b of bytes) text += String.fromCharCode(b);
                        done({types, png: btoa(text)});
                    }, error => done({error: String(error)}));""")
                self.assertNotIn('error', data)
                self.assertIn('image/png', data['types'])
                self.assertSamePicture(pixels(base64.b64decode(data['png'])),
                                       rendered('heart', '爱', int(size), colour='#9000ff'))

    def test_share_hands_the_file_to_the_share_sheet(self):
        # This browser has no share sheet; a stand-in records what the page hands it.
        script = self.browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            navigator.canShare = data => Array.isArray(data.files);
            navigator.share = async data => { window.shared = data.files; };"""})
        try:
            self.open()
            self.choose_editor('text')
            self.type_text('text', '王')
            self.large_shows('text', '王')
            self.element('#share').click()
            self.wait_for(lambda: self.js('return Boolean(window.shared)'), 'nothing was shared')
            shared = self.browser.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const file = window.shared[0];
                file.arrayBuffer().then(buffer => {
                    let text = '';
                    for (const b of new Uint8Array(buffer)) text += String.fromCharCode(b);
                    done({count: window.shared.length, name: file.name, type: file.type, png: btoa(text)});
                });""")
        finally:
            self.browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)
        self.assertEqual((shared['count'], shared['name'], shared['type']), (1, '我的Q字.png', 'image/png'))
        self.assertSamePicture(pixels(base64.b64decode(shared['png'])),
                               rendered('text', '王', 640, background='#ff0000', colour='#ffffff'))

    def test_buttons_the_browser_cannot_back_are_not_shown(self):
        script = self.browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            delete window.ClipboardItem;
            delete Navigator.prototype.share;
            delete Navigator.prototype.canShare;"""})
        try:
            self.open()
            self.assertFalse(self.element('#copy').is_displayed())
            self.assertFalse(self.element('#share').is_displayed())
            self.assertTrue(self.element('#save').is_displayed())
        finally:
            self.browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)

    def test_phone_sizes_scroll_only_down_and_targets_are_44_px(self):
        for width, height in PHONES:
            for kind in ('heart', 'text'):
                with self.subTest(width=width, height=height, kind=kind):
                    self.browser.set_window_rect(width=width, height=height)
                    self.wait_for(lambda: self.js('return innerWidth') == width, f'the window never got {width} wide')
                    self.choose_editor(kind)
                    self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                    small = self.js("""
                        const targets = document.querySelectorAll(
                            '.swatch, .choice label, .other input, input.text, select, .button');
                        return Array.from(targets).filter(e => e.offsetParent !== null).map(e => {
                            const r = e.getBoundingClientRect();
                            return [e.className || e.tagName, r.width, r.height];
                        }).filter(([, w, h]) => w < 44 || h < 44);""")
                    self.assertEqual(small, [])

    def test_every_control_is_named_for_screen_readers(self):
        for kind in ('heart', 'text'):
            with self.subTest(kind=kind):
                self.choose_editor(kind)
                words = self.words_of_preview()
                self.wait_for(lambda: self.element('#large').get_attribute('alt') == words,
                              f'the preview never said {words}')
                nodes = self.browser.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
                controls = {'button', 'link', 'textbox', 'radio', 'combobox', 'ColorWell', 'checkbox',
                            'image'}
                unnamed, names = [], set()
                for node in nodes:
                    if node.get('ignored'):
                        continue
                    role = node.get('role', {}).get('value')
                    name = node.get('name', {}).get('value', '')
                    if role in controls:
                        names.add((role, name))
                        if not name.strip():
                            unnamed.append(role)
                self.assertEqual(unnamed, [])
                expected = {('button', '复制'), ('link', '保存图片'), ('link', '交流论坛'), ('radio', '紫罗兰色'),
                            ('radio', '中国心制作'), ('radio', '纯文字制作'), ('combobox', '大小'),
                            ('ColorWell', '其他颜色…')}
                expected.add(('textbox', '头像文字' if kind == 'heart' else '请输入:'))
                self.assertLessEqual(expected, names)
                self.assertIn(('image', words), names)

    def test_keyboard_alone_changes_the_colour_and_focus_shows(self):
        box = self.element('#heart-text')
        box.click()
        box.send_keys(Keys.TAB)
        focused = self.browser.switch_to.active_element
        self.assertEqual(focused.get_attribute('value'), '#9000ff')
        self.assertNotEqual(self.js("return getComputedStyle(document.activeElement.nextElementSibling).outlineStyle"),
                            'none')
        focused.send_keys(Keys.ARROW_RIGHT)
        self.large_shows('heart', '木', colour='800000')
        self.assertEqual(self.element('#heart output').text, '栗色 #800000')

    def test_dark_mode_follows_the_system(self):
        lightness = "const [r, g, b] = getComputedStyle(arguments[0])[arguments[1]].match(/\\d+/g).map(Number);" \
                    "return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;"
        for scheme, dark_ground in (('dark', True), ('light', False)):
            with self.subTest(scheme=scheme):
                self.browser.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                try:
                    for selector in ('body', '.editor', 'input.text'):
                        ground = self.js(lightness, self.element(selector), 'backgroundColor')
                        ink = self.js(lightness, self.element(selector), 'color')
                        self.assertEqual(ground < 0.5, dark_ground, selector)
                        self.assertEqual(ink > 0.5, dark_ground, selector)
                finally:
                    self.browser.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})

    def test_input_method_letters_wait_for_the_chosen_character(self):
        box = self.element('#heart-text')
        self.js("""
            const box = arguments[0];
            box.dispatchEvent(new CompositionEvent('compositionstart', {data: ''}));
            box.value = 'ai';
            box.dispatchEvent(new InputEvent('input', {isComposing: true, data: 'ai'}));""", box)
        self.assertIn('text=%E6%9C%A8', self.element('#large').get_attribute('src'))
        self.js("""
            const box = arguments[0];
            box.value = '爱';
            box.dispatchEvent(new CompositionEvent('compositionend', {data: '爱'}));""", box)
        self.large_shows('heart', '爱')

    def test_forum_link_and_nothing_from_another_origin(self):
        forum = self.fetch('/editor.json')
        self.assertEqual(self.element('#forum').get_attribute('href'), json.loads(forum)['forum'])
        origins = self.js("return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertEqual(set(origins), {self.address})
        self.assertEqual(self.js('return document.cookie'), '')


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
