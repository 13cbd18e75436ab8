"""Colour ramps shared by the sketches, so the whole game keeps one palette."""
INK = '#2a1d2b'          # the silhouette outline of every picture
WHITE = ('#ffffff', '#eef1f6', '#c9cfdc', '#8d93a8')
RAMPS = {
    'orange': ('#ffd08a', '#f7a241', '#e07b2b', '#b4541f', '#6e2f17'),
    'red':    ('#ff8f84', '#ea4a3f', '#c22d2e', '#8e1c27', '#4f0f1a'),
    'pink':   ('#ffd3de', '#ff9fb6', '#e7738f', '#a8435f'),
    'green':  ('#b7ec6f', '#6fc644', '#3f9a3a', '#27702f', '#173f20'),
    'leaf':   ('#9fe08a', '#53b45a', '#2f8546', '#1f5a36', '#12331f'),
    'yellow': ('#fff3a3', '#ffd84a', '#f0b42a', '#c1801c', '#6c4212'),
    'blue':   ('#a9e4ff', '#4fb3f0', '#2f7fd1', '#27529b', '#172c5a'),
    'sky':    ('#e3f6ff', '#b4e2fb', '#82bfe8', '#5a8fc4', '#2f4c78'),
    'purple': ('#e0b8ff', '#a974e6', '#7d4ec0', '#56348d', '#2e1b52'),
    'brown':  ('#e5b07a', '#b97c48', '#8f5632', '#653a22', '#3a2015'),
    'wood':   ('#f2c88c', '#d39a5b', '#a86f3c', '#7a4b27', '#432716'),
    'grey':   ('#eef0f4', '#c3c8d3', '#939bad', '#676f85', '#3a3f52'),
    'steel':  ('#d8e6ef', '#9fb3c4', '#6f8499', '#4a5a70', '#2a3243'),
    'cream':  ('#fffaf0', '#fbe9c8', '#ecc99b', '#c79b6a', '#7a5535'),
    'teal':   ('#a8f0e0', '#4fd0b6', '#2a9f93', '#1f6f73', '#123e46'),
    'black':  ('#6a6478', '#3e394b', '#2a2535', '#1b1724'),
    'gold':   ('#fff6b0', '#ffd94d', '#f2ad1f', '#c17a12', '#6e3f0b'),
    'skin':   ('#ffe6cc', '#f9c89b', '#e0a070', '#b06f48', '#6b3d26'),
}


def ramp(pic, name):
    return pic.fam(*RAMPS[name])
