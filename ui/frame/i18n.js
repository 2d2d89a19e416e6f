// The language layer. The page is drawn in English; after anything is put into the document,
// every visible text and input hint that is a key of its word tables is swapped for the chosen
// language, and "(UGX)" in labels shows the owner's currency. A text missing from the tables
// stays English.
//
// The frame's own texts are in WORDS below; each feature adds its texts from its own
// <feature>.i18n.js with `TindoI18n.add(table, texts)`, loaded before the feature's script.
(function () {
  'use strict';

  // Keyed by the English text exactly as it shows on screen, without blanks around it.
  const WORDS = {
    // Menu and tabs
    'Overview': { lg: 'Ebiriwo', sw: 'Muhtasari' },
    'Transactions': { lg: "Entambula y'ensimbi", sw: 'Miamala' },
    'Quick sale': { lg: 'Okutunda amangu', sw: 'Mauzo ya haraka' },
    'Mobile Money SMS': { lg: 'SMS za Mobile Money', sw: 'SMS za Mobile Money' },
    'Money owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Forecast': { lg: 'Okuteebereza', sw: 'Utabiri' },
    'Business report': { lg: 'Lipoota ya bizinensi', sw: 'Ripoti ya biashara' },
    'Orders': { lg: 'Ebyalagiddwa', sw: 'Oda' },
    'Ask Tindo': { lg: 'Buuza Tindo', sw: 'Uliza Tindo' },
    'Budgets': { lg: 'Embalirira', sw: 'Bajeti' },
    'Bills & Goals': { lg: "Ebisale n'ebiruubirirwa", sw: 'Bili na Malengo' },
    'Accounts': { lg: 'Akawunti', sw: 'Akaunti' },
    'History': { lg: 'Ebyafaayo', sw: 'Historia' },
    'Help': { lg: 'Obuyambi', sw: 'Msaada' },
    'Settings': { lg: 'Enteekateeka', sw: 'Mipangilio' },
    'More': { lg: 'Ebirala', sw: 'Zaidi' },
    'Add': { lg: 'Yongerako', sw: 'Ongeza' },
    'All accounts': { lg: 'Akawunti zonna', sw: 'Akaunti zote' },
    'Add transaction': { lg: 'Wandiika ensimbi', sw: 'Ongeza muamala' },
    '\u2212 Expense': { lg: '\u2212 Ensaasaanya', sw: '\u2212 Matumizi' },
    '+ Income': { lg: '+ Ensimbi eziyingidde', sw: '+ Mapato' },
    'Track every shilling': { lg: 'Manya buli siringi', sw: 'Fuatilia kila shilingi' },

    // Overview
    'Total balance': { lg: 'Ensimbi zonna eziriwo', sw: 'Salio lote' },
    'Money in': { lg: 'Ensimbi eziyingidde', sw: 'Pesa iliyoingia' },
    'Money out': { lg: 'Ensimbi ezifulumye', sw: 'Pesa iliyotoka' },
    'Left this month': { lg: 'Ezisigadde omwezi guno', sw: 'Iliyobaki mwezi huu' },
    'Owed to you': { lg: "Ensimbi z'obanja", sw: 'Unazodai' },
    'Business income': { lg: 'Enyingiza ya bizinensi', sw: 'Mapato ya biashara' },
    'Where the money went': { lg: 'Ensimbi gye zaagenda', sw: 'Pesa ilikokwenda' },
    'Who you paid most': { lg: 'Gwe wasasula ennyo', sw: 'Uliyemlipa zaidi' },
    'What Tindo noticed': { lg: "Tindo ky'erabye", sw: 'Tindo ilichogundua' },
    'Business vs personal': { lg: "Bizinensi n'eby'awaka", sw: 'Biashara dhidi ya binafsi' },
    'Daily spending': { lg: 'Ensaasaanya eya buli lunaku', sw: 'Matumizi ya kila siku' },
    'Mobile Money fees': { lg: 'Ebisale bya Mobile Money', sw: 'Ada za Mobile Money' },
    'Coming up': { lg: 'Ebijja', sw: 'Yanayokuja' },
    'Overdue': { lg: 'Ebiyise ku nnaku', sw: 'Imechelewa' },
    'All bills': { lg: 'Ebisale byonna', sw: 'Bili zote' },
    'See who owes you': { lg: 'Laba abakubanja', sw: 'Tazama wanaokudai' },
    'Nothing spent yet this month.': { lg: 'Tewannaba kusaasaanya mwezi guno.', sw: 'Bado hujatumia pesa mwezi huu.' },

    // The Add window and common words
    'Business': { lg: 'Bizinensi', sw: 'Biashara' },
    'Personal': { lg: "Eby'awaka", sw: 'Binafsi' },
    'Category': { lg: 'Ekika', sw: 'Aina' },
    'Date': { lg: 'Olunaku', sw: 'Tarehe' },
    'Note': { lg: 'Ekiwandiiko', sw: 'Maelezo' },
    'Account': { lg: 'Akawunti', sw: 'Akaunti' },
    'From account': { lg: 'Okuva ku akawunti', sw: 'Kutoka akaunti' },
    'To account': { lg: 'Okudda ku akawunti', sw: 'Kwenda akaunti' },
    'Move money': { lg: 'Tambuza ensimbi', sw: 'Hamisha pesa' },
    'Mobile money fee': { lg: 'Ekisale kya mobile money', sw: 'Ada ya mobile money' },
    'Transaction ID': { lg: "Ennamba y'okusasula", sw: 'Namba ya muamala' },
    'Optional': { lg: 'Si kya tteeka', sw: 'Si lazima' },
    'Save': { lg: 'Tereka', sw: 'Hifadhi' },
    'Cancel': { lg: 'Sazaamu', sw: 'Ghairi' },
    'Close': { lg: 'Ggalawo', sw: 'Funga' },
    'Edit': { lg: 'Kyusa', sw: 'Hariri' },
    'Change': { lg: 'Kyusa', sw: 'Badilisha' },
    'Delete': { lg: 'Sangulawo', sw: 'Futa' },
    'Open': { lg: 'Ggulawo', sw: 'Fungua' },
    'Send': { lg: 'Weereza', sw: 'Tuma' },
    'Copy': { lg: 'Koppa', sw: 'Nakili' },
    'Undo': { lg: 'Zzaayo', sw: 'Tendua' },
    'Mark paid': { lg: 'Kisasuddwa', sw: 'Imelipwa' },
    'Record payment': { lg: 'Wandiika okusasula', sw: 'Rekodi malipo' },
    'Turn on': { lg: 'Ggulawo', sw: 'Washa' },
    'Turn off': { lg: 'Ggyako', sw: 'Zima' },
    'Unlock': { lg: 'Ggulawo', sw: 'Fungua' },
    'Tindo is locked': { lg: 'Tindo esibiddwa', sw: 'Tindo imefungwa' },
    'Forgot your PIN?': { lg: 'Weerabidde PIN yo?', sw: 'Umesahau PIN yako?' },

    // Quick sale and credit book
    'Gave on credit': { lg: 'Mpadde ku bbanja', sw: 'Nimekopesha' },
    '+ Gave on credit': { lg: '+ Mpadde ku bbanja', sw: '+ Nimekopesha' },
    'Paid': { lg: 'Yasasudde', sw: 'Amelipa' },
    'Statement': { lg: 'Sitatimenti', sw: 'Taarifa' },
    'Stock came in': { lg: 'Ebyamaguzi bizze', sw: 'Mzigo umefika' },

    // Settings and help
    'Language and money': { lg: "Olulimi n'ensimbi", sw: 'Lugha na pesa' },
    'Language': { lg: 'Olulimi', sw: 'Lugha' },
    'Currency': { lg: 'Ensimbi', sw: 'Sarafu' },
    'Backup': { lg: "Kkopi ey'okwerinda", sw: 'Nakala rudufu' },
    'Back up now': { lg: 'Kola kkopi kati', sw: 'Hifadhi nakala sasa' },
    'Reminders': { lg: 'Okujjukiza', sw: 'Vikumbusho' },
    'Appearance': { lg: 'Endabika', sw: 'Mwonekano' },
    'PIN lock': { lg: 'Okusiba ne PIN', sw: 'Kufuli ya PIN' },
    'Set a PIN': { lg: 'Teekawo PIN', sw: 'Weka PIN' },
    'Your business': { lg: 'Bizinensi yo', sw: 'Biashara yako' },
    'Categories': { lg: 'Ebika', sw: 'Aina' },
    'Tindo in six steps': { lg: 'Tindo mu mitendera mukaaga', sw: 'Tindo kwa hatua sita' },
    'Talk to us': { lg: 'Yogera naffe', sw: 'Ongea nasi' },
    'Chat with us on WhatsApp': { lg: 'Yogera naffe ku WhatsApp', sw: 'Piga gumzo nasi kwenye WhatsApp' },
    'Good to know': { lg: 'Kirungi okumanya', sw: 'Vizuri kujua' },

    // The advisor chat
    'What would you like to know?': { lg: 'Oyagala kumanya ki?', sw: 'Ungependa kujua nini?' },
    'Type your question\u2026': { lg: 'Wandiika ekibuuzo kyo\u2026', sw: 'Andika swali lako\u2026' },
    'New chat': { lg: 'Emboozi empya', sw: 'Mazungumzo mapya' },
    'Past chats': { lg: "Emboozi ez'edda", sw: 'Mazungumzo ya zamani' },
    'Advisor settings': { lg: "Enteekateeka z'omuwabuzi", sw: 'Mipangilio ya mshauri' },
    'Thinking\u2026': { lg: 'Ndowooza\u2026', sw: 'Nafikiri\u2026' },
  };

  // The frame's other texts: the top bar's and tab bar's tooltips and spoken labels, the
  // charts' tooltips, and the pieces that join names and examples into a sentence.
  const FRAME = {
    'Previous month': { lg: 'Omwezi oguwedde', sw: 'Mwezi uliopita' },
    'Next month': { lg: 'Omwezi oguddako', sw: 'Mwezi ujao' },
    'Main': { lg: 'Ebikulu', sw: 'Kuu' },
    'Sell and collect': { lg: "Tunda era osolooze", sw: 'Uza na ukusanye' },
    'Plan ahead': { lg: 'Teekateeka eby\'omu maaso', sw: 'Panga mapema' },
    'Your books': { lg: 'Ebitabo byo', sw: 'Daftari zako' },
    'In: {amount}': { lg: 'Eziyingidde: {amount}', sw: 'Zilizoingia: {amount}' },
    'Out: {amount}': { lg: 'Ezifulumye: {amount}', sw: 'Zilizotoka: {amount}' },
    '{list} or {last}': { lg: '{list} oba {last}', sw: '{list} au {last}' },
    '{list} and {last}': { lg: '{list} ne {last}', sw: '{list} na {last}' },
    'e.g. {example}': { lg: 'okug. {example}', sw: 'mf. {example}' },
    'Track every franc': { lg: 'Manya buli falanga', sw: 'Fuatilia kila faranga' },
    'No spending': { lg: 'Tewali nsaasaanya', sw: 'Hakuna matumizi' },
    'That amount is too large': { lg: 'Omuwendo ogwo munene nnyo', sw: 'Kiasi hicho ni kikubwa mno' },
    'Tindo could not read what you typed. Check it and try again.': {
      lg: "Tindo tesobodde kusoma ky'owandiise. Kikebere oddemu.", sw: 'Tindo haikuweza kusoma ulichoandika. Kikague ujaribu tena.' },
  };

  // The back end's refusals of what a form sent, shown as they come (a toast, a window's line);
  // those with a name or an amount in them are keyed with slots (see `ownersText`).
  const REFUSALS = {
    'Amount must be more than zero': { lg: 'Omuwendo gulina okusukka ku zeero', sw: 'Kiasi lazima kiwe zaidi ya sifuri' },
    'A bill needs a name and an amount': { lg: "Ekisale kyetaaga erinnya n'omuwendo", sw: 'Bili inahitaji jina na kiasi' },
    'A goal needs a name and a target': { lg: "Ekiruubirirwa kyetaaga erinnya n'omuwendo gw'otuukako", sw: 'Lengo linahitaji jina na kiasi cha kufikia' },
    'Add at least one line to the invoice': { lg: 'Yongera ku invoyisi wakiri layini emu', sw: 'Ongeza angalau mstari mmoja kwenye ankara' },
    "Costs can't be less than zero": { lg: 'Ebisaasaanyiziddwa tebiyinza kuba wansi wa zeero', sw: 'Gharama haziwezi kuwa chini ya sifuri' },
    'Enter how many came in': { lg: 'Wandiika ebingi ebyayingidde', sw: 'Weka idadi iliyoingia' },
    "Enter the client's name": { lg: 'Wandiika erinnya lya kasitoma', sw: 'Weka jina la mteja' },
    "Enter the customer's name": { lg: 'Wandiika erinnya lya kasitoma', sw: 'Weka jina la mteja' },
    'Enter the price of one': { lg: "Wandiika ebbeeyi y'ekimu", sw: 'Weka bei ya kimoja' },
    'Enter the sale price': { lg: "Wandiika ebbeeyi y'okutunda", sw: 'Weka bei ya kuuza' },
    'Enter what you sell': { lg: "Wandiika ky'otunda", sw: 'Weka unachouza' },
    'Every line needs a price': { lg: 'Buli layini yeetaaga ebbeeyi', sw: 'Kila mstari unahitaji bei' },
    'Give the account a name': { lg: 'Akawunti giwe erinnya', sw: 'Ipe akaunti jina' },
    'Give the category a name': { lg: 'Ekika kiwe erinnya', sw: 'Ipe aina jina' },
    'Mark the order as paid before posting it': {
      lg: 'Laga nti ekyalagiddwa kisasuddwa nga tonnakiteeka mu bitabo', sw: 'Weka oda kama imelipwa kabla ya kuiweka kwenye daftari' },
    'Pick a different account to move the money to': { lg: "Londa akawunti endala gy'otwala ensimbi", sw: 'Chagua akaunti nyingine ya kuhamishia pesa' },
    'Pick the account the money came from': { lg: 'Londa akawunti ensimbi mwe zaava', sw: 'Chagua akaunti pesa ilikotoka' },
    'Quantity must be at least 1': { lg: "Omuwendo gw'ebintu gulina okuba wakiri 1", sw: 'Idadi lazima iwe angalau 1' },
    'Say what each line is for': { lg: 'Ku buli layini gamba kye eri', sw: 'Sema kila mstari ni wa nini' },
    'Say what was ordered': { lg: 'Gamba ekyalagiddwa', sw: 'Sema kilichoagizwa' },
    'Sell at least one': { lg: 'Tunda wakiri kimu', sw: 'Uza angalau kimoja' },
    'That customer was not found': { lg: 'Kasitoma oyo tazuuliddwa', sw: 'Mteja huyo hakupatikana' },
    'That item is not on your list any more': { lg: 'Ekintu ekyo tekikyali ku lukalala lwo', sw: 'Bidhaa hiyo haipo tena kwenye orodha yako' },
    'The count cannot be below zero': { lg: 'Omuwendo tegusobola kuba wansi wa zeero', sw: 'Idadi haiwezi kuwa chini ya sifuri' },
    'This is already fully paid': { lg: 'Kino kyasasulwa dda kyonna', sw: 'Hiki kimeshalipwa chote' },
    'This order is already in your books': { lg: 'Ekyalagiddwa kino kiri dda mu bitabo byo', sw: 'Oda hii tayari iko kwenye daftari zako' },
    'This transaction ID is already saved': { lg: "Namba y'entambula eno yaterekebwa dda", sw: 'Namba hii ya muamala imeshahifadhiwa' },
    'That is more than what is still owed ({amount})': { lg: 'Ezo zisukka ku ezikyabanjibwa ({amount})', sw: 'Hicho ni zaidi ya kinachodaiwa bado ({amount})' },
    'That is more than {name} owes ({amount})': { lg: "Ezo zisukka ku {name} z'abanjibwa ({amount})", sw: 'Hicho ni zaidi ya deni la {name} ({amount})' },
    '{name} does not owe anything': { lg: '{name} tabanjibwa kintu', sw: '{name} hadaiwi chochote' },
    '{name} is already on your list': { lg: '{name} kiri dda ku lukalala lwo', sw: '{name} tayari iko kwenye orodha yako' },
  };

  // Names the program gave: the seeded accounts and categories, the kinds of account, and the
  // words of the back end's lists (History's labels, the fee kinds). The books keep them in
  // English, since features find them by name; they are shown in the owner's language. A name
  // the owner typed is shown as typed, unless it is one of these words.
  const SEEDED = {
    'Cash': { lg: 'Ensimbi enkalu', sw: 'Taslimu' },
    'Bank': { lg: 'Bbanka', sw: 'Benki' },
    'Savings': { lg: 'Okutereka', sw: 'Akiba' },
    'Mobile money': { lg: 'Ensimbi ku ssimu', sw: 'Pesa ya simu' },
    'Rent': { lg: 'Ppangisa', sw: 'Kodi ya nyumba' },
    'Food & Groceries': { lg: "Emmere n'eby'omu dduuka", sw: 'Chakula na mahitaji' },
    'Transport & Fuel': { lg: "Entambula n'amafuta", sw: 'Usafiri na mafuta' },
    'Internet & Data': { lg: "Intaneti ne data", sw: 'Intaneti na data' },
    'Airtime': { lg: "Ebiseera by'essimu", sw: 'Muda wa maongezi' },
    'Software & Tools': { lg: "Pulogulaamu n'ebikozesebwa", sw: 'Programu na zana' },
    'Equipment': { lg: 'Ebikozesebwa', sw: 'Vifaa' },
    'Repairs & Maintenance': { lg: 'Okuddaabiriza', sw: 'Matengenezo' },
    'Utilities': { lg: "Amazzi n'amasannyalaze", sw: 'Maji na umeme' },
    'Giving & Church': { lg: "Okugaba n'ekkanisa", sw: 'Sadaka na kanisa' },
    'Family & Personal': { lg: "Ab'awaka n'ebyange", sw: 'Familia na binafsi' },
    'Health': { lg: 'Obulamu', sw: 'Afya' },
    'Stock & Supplies': { lg: "Ebyamaguzi n'ebyetaagisa", sw: 'Bidhaa na mahitaji' },
    'Fees & Tax': { lg: "Ebisale n'omusolo", sw: 'Ada na kodi' },
    'Untracked / Unknown': { lg: 'Tebimanyiddwa', sw: 'Haijulikani' },
    'Other': { lg: 'Ebirala', sw: 'Nyingine' },
    'Client Payments': { lg: "Okusasula kw'abakasitoma", sw: 'Malipo ya wateja' },
    'On credit': { lg: 'Ku bbanja', sw: 'Kwa mkopo' },
    'Other Income': { lg: 'Enyingiza endala', sw: 'Mapato mengine' },
    'Starting balance': { lg: "Ensimbi ez'okutandika", sw: 'Salio la kuanzia' },
    'Mobile money fees': { lg: 'Ebisale bya mobile money', sw: 'Ada za mobile money' },
    'Withdrawals': { lg: 'Okuggyayo ensimbi', sw: 'Kutoa pesa' },
    'Sending and paying': { lg: "Okuweereza n'okusasula", sw: 'Kutuma na kulipa' },
    'Are you sure?': { lg: 'Okakasa?', sw: 'Una uhakika?' },
    'Cash withdrawal': { lg: 'Okuggyayo ensimbi', sw: 'Kutoa pesa taslimu' },
    'Fees': { lg: 'Ebisale', sw: 'Ada' },
    'Transaction': { lg: 'Entambula', sw: 'Muamala' },
    'Client': { lg: 'Kasitoma', sw: 'Mteja' },
    'Order': { lg: 'Ekyalagiddwa', sw: 'Oda' },
    'Bill': { lg: 'Ekisale', sw: 'Bili' },
    'Goal': { lg: 'Ekiruubirirwa', sw: 'Lengo' },
    'Invoice': { lg: 'Invoyisi', sw: 'Ankara' },
    'Type': { lg: 'Ekika', sw: 'Aina' },
    'Fee': { lg: 'Ekisale', sw: 'Ada' },
    'Who': { lg: 'Ani', sw: 'Nani' },
    'What for': { lg: 'Kya ki', sw: 'Kwa ajili ya nini' },
    'Due': { lg: 'Olunaku lw\'okusasula', sw: 'Tarehe ya kulipa' },
    'Received': { lg: 'Ezifunye', sw: 'Zilizopokelewa' },
    'Status': { lg: 'Embeera', sw: 'Hali' },
    'Name': { lg: 'Erinnya', sw: 'Jina' },
    'Phone': { lg: 'Essimu', sw: 'Simu' },
    'Hidden': { lg: 'Ekwekeddwa', sw: 'Imefichwa' },
    'Customer': { lg: 'Kasitoma', sw: 'Mteja' },
    'Product': { lg: 'Ekintu', sw: 'Bidhaa' },
    'Quantity': { lg: 'Omuwendo gw\'ebintu', sw: 'Idadi' },
    'paid': { lg: 'kisasuddwa', sw: 'imelipwa' },
    'pending': { lg: 'kirindiriddwa', sw: 'inasubiri' },
    'delivered': { lg: 'kituusiddwa', sw: 'imefikishwa' },
    'cancelled': { lg: 'kisaziddwamu', sw: 'imeghairiwa' },
    'expense': { lg: 'ensaasaanya', sw: 'matumizi' },
    'income': { lg: 'enyingiza', sw: 'mapato' },
    'transfer': { lg: 'okutambuza', sw: 'uhamisho' },
    'business': { lg: 'bizinensi', sw: 'biashara' },
    'personal': { lg: "eby'awaka", sw: 'binafsi' },
  };

  // The features' tables by name: the money pages add to "money", the welcome, lock, backup,
  // Help and Settings screens to "screens", every later feature to its own.
  const tables = { money: {}, screens: {}, seeded: SEEDED, frame: FRAME, refusals: REFUSALS };

  function add(name, texts) {
    const table = tables[name] || (tables[name] = {});
    Object.keys(texts).forEach((key) => { table[key] = texts[key]; });
  }

  // Texts that hold a number, keyed by their English form for one ("{n} day"); each language
  // gives a text per plural category of its own rules ("one", "other", ...), "{n}" standing for
  // the number as written.
  const COUNTED = {
    '{n} day late': {
      lg: { one: 'Lwayita olunaku {n}', other: 'Luyise ennaku {n}' },
      sw: { one: 'Imechelewa siku {n}', other: 'Imechelewa siku {n}' },
    },
    'in {n} day': {
      lg: { one: 'mu lunaku {n}', other: 'mu nnaku {n}' },
      sw: { one: 'baada ya siku {n}', other: 'baada ya siku {n}' },
    },
    '{n} day left': {
      lg: { one: 'Esigaddeyo olunaku {n}', other: 'Esigaddeyo ennaku {n}' },
      sw: { one: 'Imebaki siku {n}', other: 'Zimebaki siku {n}' },
    },
    '{n} day ago': {
      lg: { one: 'olunaku {n} emabega', other: 'ennaku {n} emabega' },
      sw: { one: 'siku {n} iliyopita', other: 'siku {n} zilizopita' },
    },
    '{n} payment still to come in': {
      lg: { one: 'Okusasula {n} kukyalindiriddwa', other: 'Okusasula {n} kukyalindiriddwa' },
      sw: { one: 'Malipo {n} bado yanasubiriwa', other: 'Malipo {n} bado yanasubiriwa' },
    },
  };

  // Month and weekday names. The browser's own date data may lack Luganda, so the page keeps
  // them here; the short forms are the languages' usual three-letter ones. English is the
  // display helpers' fixed table, so English dates never depend on this layer.
  const CALENDAR = {
    lg: {
      months: ['Janwaliyo', 'Febwaliyo', 'Marisi', 'Apuli', 'Maayi', 'Juuni', 'Julaayi', 'Agusito', 'Sebuttemba',
        'Okitobba', 'Novemba', 'Desemba'],
      monthsShort: ['Jan', 'Feb', 'Mar', 'Apu', 'Maa', 'Juu', 'Jul', 'Agu', 'Seb', 'Oki', 'Nov', 'Des'],
      weekdaysShort: ['Sab', 'Bal', 'Lw2', 'Lw3', 'Lw4', 'Lw5', 'Lw6'],
    },
    sw: {
      months: ['Januari', 'Februari', 'Machi', 'Aprili', 'Mei', 'Juni', 'Julai', 'Agosti', 'Septemba', 'Oktoba',
        'Novemba', 'Desemba'],
      monthsShort: ['Jan', 'Feb', 'Mac', 'Apr', 'Mei', 'Jun', 'Jul', 'Ago', 'Sep', 'Okt', 'Nov', 'Des'],
      weekdaysShort: ['Jumapili', 'Jumatatu', 'Jumanne', 'Jumatano', 'Alhamisi', 'Ijumaa', 'Jumamosi'],
    },
  };

  // The names of the language in force, or null in English.
  function calendar() {
    return CALENDAR[language] || null;
  }

  function addCounted(texts) {
    Object.keys(texts).forEach((key) => { COUNTED[key] = texts[key]; });
  }

  // Made once a language: making one takes longer than the rest of a drawing's counting.
  const PLURAL_RULES = new Map();
  function pluralRules(lang) {
    if (!PLURAL_RULES.has(lang)) {
      let rules = null;
      try {
        rules = new Intl.PluralRules(lang);
      } catch (e) {
        rules = null;
      }
      PLURAL_RULES.set(lang, rules);
    }
    return PLURAL_RULES.get(lang);
  }

  // `one` and `other` are the English texts; `shown` is the number as the text writes it.
  function counted(n, one, other, shown) {
    const entry = language !== 'en' && COUNTED[one] && COUNTED[one][language];
    const forms = entry || { one, other };
    const rules = pluralRules(entry ? language : 'en');
    const kind = rules ? rules.select(n) : n === 1 ? 'one' : 'other';
    const text = forms[kind] || forms.other || other;
    return text.split('{n}').join(shown === undefined ? String(n) : shown);
  }

  const SKIP_TAGS = new Set(['TEXTAREA', 'SCRIPT', 'STYLE']);
  let language = 'en';
  let currency = 'UGX';
  let watching = false;

  function idle() {
    return language === 'en' && currency === 'UGX';
  }

  function lookup(key) {
    const has = (t) => Object.prototype.hasOwnProperty.call(t, key);
    if (has(WORDS)) return WORDS[key];
    const table = Object.values(tables).find(has);
    return table ? table[key] : null;
  }

  // A word the program gave (a seeded name, a list's word) in the language in force, or null.
  function given(key) {
    const entry = language === 'en' || !Object.prototype.hasOwnProperty.call(SEEDED, key) ? null : SEEDED[key];
    return (entry && entry[language]) || null;
  }

  // The text of `key` in the language in force, or null where the tables have none.
  function word(key) {
    const entry = language === 'en' ? null : lookup(key);
    return (entry && entry[language]) || null;
  }

  function spoken(lang) {
    return lang === 'lg' || lang === 'sw' ? lang : 'en';
  }

  // The language a part of the page is said in: a part that carries a `lang` of its own (the
  // welcome, while the owner is still choosing) speaks it; the rest speaks the language in force.
  function spokenAt(el) {
    const owner = el && el.closest ? el.closest('body [lang]') : null;
    return owner ? spoken(owner.getAttribute('lang')) : language;
  }

  function swap(text, lang) {
    const key = text.trim();
    let out = text;
    const entry = lookup(key);
    if (key && entry && entry[lang]) {
      const at = text.indexOf(key);
      out = text.slice(0, at) + entry[lang] + text.slice(at + key.length);
    }
    if (currency !== 'UGX') out = out.split('(UGX)').join('(' + currency + ')');
    return out;
  }

  // Text inside these is the owner's own or a message: never rewritten.
  function skipped(node) {
    for (let el = node.parentElement; el; el = el.parentElement) {
      if (SKIP_TAGS.has(el.tagName)) return true;
      if (el.classList.contains('msg') || el.hasAttribute('data-no-translate')) return true;
    }
    return false;
  }

  // The attributes people are shown or read out: input hints, tooltips, spoken labels and the
  // labels a table's rows show as cards on a phone.
  const SHOWN_ATTRIBUTES = ['placeholder', 'title', 'aria-label', 'data-l'];

  function walkAll(root) {
    const texts = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      const value = node.nodeValue;
      if (!value || !value.trim() || skipped(node)) continue;
      const next = swap(value, spokenAt(node.parentElement));
      if (next !== value) node.nodeValue = next;
    }
    if (!root.querySelectorAll) return;
    // The root too: an input added on its own carries its hint itself.
    const selector = SHOWN_ATTRIBUTES.map((a) => '[' + a + ']').join(',');
    const shown = Array.from(root.querySelectorAll(selector));
    if (root.matches && root.matches(selector)) shown.unshift(root);
    shown.forEach((el) => {
      if (el.closest('[data-no-translate]')) return;
      const lang = spokenAt(el);
      SHOWN_ATTRIBUTES.forEach((name) => {
        const value = el.getAttribute(name);
        if (!value) return;
        const next = swap(value, lang);
        if (next !== value) el.setAttribute(name, next);
      });
    });
  }

  function walk(root) {
    if (!root) return;
    const el = root.nodeType === Node.ELEMENT_NODE ? root : root.parentElement;
    if (idle() && spokenAt(el) === 'en') {
      // Only parts that speak a language of their own are rewritten.
      if (root.querySelectorAll) root.querySelectorAll('[lang]').forEach((part) => { if (spokenAt(part) !== 'en') walkAll(part); });
      return;
    }
    walkAll(root);
  }

  // Runs `draw` with `lang` as the language in force, so the sentences it builds are said in
  // that language; the part it draws carries the same `lang`.
  function within(lang, draw) {
    const was = language;
    language = spoken(lang);
    try {
      return draw();
    } finally {
      language = was;
    }
  }

  function watch() {
    // Only additions are watched, so rewriting a text value never sets the watcher off again.
    new MutationObserver((records) => {
      for (const record of records) {
        record.addedNodes.forEach((node) => {
          if (node.nodeType === Node.ELEMENT_NODE) walk(node);
          else if (node.nodeType === Node.TEXT_NODE && node.parentElement) walk(node.parentElement);
        });
      }
    }).observe(document.body, { childList: true, subtree: true });
  }

  function use(lang, cur) {
    const next = spoken(lang);
    if (watching && next !== language) {
      // Screens already drawn in one language are not turned into another.
      window.location.reload();
      return;
    }
    language = next;
    currency = cur || 'UGX';
    document.documentElement.setAttribute('lang', language);
    if (!watching) {
      watching = true;
      watch();
    }
    walk(document.body);
  }

  window.TindoI18n = { WORDS, MONEY_WORDS: tables.money, SCREEN_WORDS: tables.screens, COUNTED, CALENDAR, tables, add, addCounted, counted, calendar, use,
    language: () => language, word, within, given };
})();
